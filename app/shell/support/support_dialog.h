// Reporting a problem to the team from inside the program.
#pragma once

#include <QCoroTask>

class QWidget;

namespace kavolin {

class ShellState;

/// Asks for the ticket, sends it, and says in the status banner how that went.
QCoro::Task<> openSupportDialog(QWidget *owner, ShellState *shell);

} // namespace kavolin
