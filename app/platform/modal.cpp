#include "app/platform/modal.h"

#include <QCoroFuture>
#include <QDialog>
#include <QPointer>
#include <QPromise>

namespace kavolin {

QCoro::Task<bool> showDialog(QDialog *dialog)
{
    // A promise that dies with the dialog finishes its future too, so the caller is never left waiting.
    auto closed = std::make_shared<QPromise<void>>();
    const QFuture<void> future = closed->future();
    closed->start();
    QObject::connect(dialog, &QDialog::finished, [closed = std::move(closed)] { closed->finish(); });

    const QPointer<QDialog> alive = dialog;
    dialog->open();
    co_await future;
    if (!alive)
        co_return false;
    dialog->deleteLater();
    co_return dialog->result() == QDialog::Accepted;
}

} // namespace kavolin
