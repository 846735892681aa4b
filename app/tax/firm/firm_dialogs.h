// The two dialogs that a company's row opens.
#pragma once

#include "app/tax/firm/company_row.h"

#include <QCoroTask>

#include <functional>

class QWidget;

namespace kavolin {

/// The note as it was typed, or none when the user cancelled.
QCoro::Task<std::optional<QString>> askForNote(QWidget *owner, CompanyRow row);

/// What the closing-check count of a scanned company is made of.
QCoro::Task<> showHealthDetail(QWidget *owner, CompanyRow row, QString scopeLabel,
                               std::function<void()> onOpenHealthCheck);

} // namespace kavolin
