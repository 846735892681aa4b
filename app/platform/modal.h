// Awaiting a dialog, without a nested event loop.
#pragma once

#include <QCoroTask>

class QDialog;

namespace kavolin {

/// Shows a dialog made with `new`, and deletes it afterwards. True when the user accepted it; the caller can then
/// read the dialog's values until its own next co_await. False also when the dialog's parent went away.
QCoro::Task<bool> showDialog(QDialog *dialog);

} // namespace kavolin
