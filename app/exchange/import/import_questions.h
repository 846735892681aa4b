// What the import asks before it goes on. Each answer is true only when the user said yes.
#pragma once

#include "app/exchange/import/import_results.h"

#include <QCoroTask>

class QWidget;

namespace kavolin {

QCoro::Task<bool> confirmCommit(QWidget *owner, const ExpressModule &module, const PreparedTotals &totals,
                                const std::optional<DocumentBook> &book);

QCoro::Task<bool> confirmCancel(QWidget *owner, const CommittedDocument &document);

/// Explains the column mapping to a user who has no file yet, and offers to pick one.
QCoro::Task<bool> offerFileToMap(QWidget *owner);

} // namespace kavolin
