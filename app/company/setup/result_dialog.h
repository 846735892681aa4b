// What the user sees when a set-up has succeeded.
#pragma once

#include <QCoroTask>

class QWidget;

namespace kavolin {

struct SetupOutcome;

/// True when the user wants to open the company at once.
QCoro::Task<bool> resultDialog(QWidget *owner, const SetupOutcome &setup);

} // namespace kavolin
