// The question asked before a set-up replaces what a company with documents has.
#pragma once

#include "app/company/setup/setup_fields.h"

#include <QCoroTask>

class QWidget;

namespace kavolin {

/// True only when the user lets the changes be written.
QCoro::Task<bool> overwriteQuestion(QWidget *owner, const QString &folder, const QList<SetupChange> &changes);

} // namespace kavolin
