// Dialogs. They lie over the window as a card on a dimmed page, and are awaited with showDialog.
#pragma once

#include "app/platform/modal.h"
#include "app/widgets/layout.h"

#include <QDialog>
#include <QPointer>

namespace kavolin {

class Button;

/// Escape, the close button and a click outside all reject it. Its body scrolls when the window is too small.
class Dialog : public QDialog {
public:
    struct Head {
        QString title;
        QString subtitle;
        QString glyph;
        Tone tone = Tone::Brand;
        int width = 520;
        QString closeTip = "ปิดหน้าต่าง";
        bool dark = false;       ///< A navy band, with the subtitle above the title.
        bool dismissible = true; ///< When false, only its own buttons and the program close it.
    };

    /// It covers the owner's window, and goes away with the owner.
    Dialog(QWidget *owner, const Head &head);

    /// The column of its content.
    Box *body() const { return m_body; }
    /// Buttons stand at the bottom right, in the order in which they are added. Enter presses the last filled one, as
    /// Windows presses a dialog's default button.
    Button *addButton(Button *button);
    Button *addCancelButton(const QString &text = "ยกเลิก");
    /// To its next or previous control, as Tab and Shift+Tab do, from wherever the focus is.
    bool moveFocus(bool forward) { return focusNextWithin(m_card, forward); }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool forward) override { return moveFocus(forward); }

private:
    QWidget *buildHead();
    void place();

    Head m_head;
    Box *m_body;
    Box *m_buttons;
    Box *m_card;
    QPointer<QWidget> m_focusedBefore;
    QPointer<Button> m_default;
};

/// The dialog that lies in front over the window, if one is open. Only it can take the keyboard.
Dialog *frontDialog(const QWidget *window);

struct Question {
    QString title;
    QString glyph;
    QString text;
    QString yes;
    QString yesGlyph;
    Tone tone = Tone::Brand;
    QString no = "ยกเลิก"; ///< Empty for a message that is only acknowledged.
};

/// True only when the user pressed `yes`.
QCoro::Task<bool> confirm(QWidget *owner, const Question &question);

} // namespace kavolin
