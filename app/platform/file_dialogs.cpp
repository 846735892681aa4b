#include "app/platform/file_dialogs.h"

#include "app/platform/modal.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>

namespace kavolin {

namespace {

QWidget *frontWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // Inside the Windows host no Qt window counts as active, but the view still has the focus.
    const QWidget *focused = QApplication::focusWidget();
    return focused ? focused->window() : QApplication::activeWindow();
}

/// The dialog that lies over its window and holds the widget, if any.
QWidget *dialogHolding(QWidget *widget)
{
    for (; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        if (qobject_cast<QDialog *>(widget))
            return widget;
    }
    return nullptr;
}

QFileDialog *makeDialog(const FileRequest &request, QFileDialog::FileMode mode)
{
    auto *dialog = new QFileDialog(frontWindow(), request.title);
    dialog->setFileMode(mode);
    if (!request.extensions.isEmpty()) {
        const QString patterns = "*." + request.extensions.join(" *.");
        dialog->setNameFilter(request.extensions.join(", ") + " (" + patterns + ")");
    }
    return dialog;
}

FileDialogs::Answer pathFrom(QFileDialog *dialog)
{
    // Left alone, the window gives the focus to its first field, the menu's search, where typing filters the menu. A
    // dialog of the window whose opener has gone, as a button that is rebuilt with the file chosen, keeps the focus.
    const QPointer<QWidget> opener = QApplication::focusWidget();
    const QPointer<QWidget> holder = dialogHolding(opener);
    const bool chosen = co_await showDialog(dialog);
    if (QWidget *back = opener ? opener.get() : holder.get())
        back->setFocus(Qt::OtherFocusReason);
    if (!chosen || dialog->selectedFiles().isEmpty())
        co_return std::nullopt;
    co_return QDir::toNativeSeparators(dialog->selectedFiles().first());
}

class NativeFileDialogs : public FileDialogs {
public:
    Answer openFile(FileRequest request) override { return pathFrom(makeDialog(request, QFileDialog::ExistingFile)); }

    Answer saveFile(FileRequest request) override
    {
        QFileDialog *dialog = makeDialog(request, QFileDialog::AnyFile);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setDefaultSuffix(request.extensions.value(0));
        dialog->selectFile(request.fileName);
        return pathFrom(dialog);
    }

    Answer chooseFolder(QString title) override
    {
        QFileDialog *dialog = makeDialog({.title = title}, QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        return pathFrom(dialog);
    }
};

} // namespace

std::shared_ptr<FileDialogs> nativeFileDialogs()
{
    return std::make_shared<NativeFileDialogs>();
}

} // namespace kavolin
