#include "app/widgets/dialog.h"

#include "app/widgets/cards.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>

namespace kavolin {

Dialog::Dialog(QWidget *owner, const Head &head)
    : QDialog(owner->window()),
      m_head(head),
      m_body(column({})->padding(theme::pageMargin, theme::tightGap)),
      m_buttons(row({stretch()})->spacing(theme::smallGap)->padding(theme::pageMargin, 0))
{
    setWindowFlags(Qt::Widget);
    setAccessibleName(head.title);
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::ClickFocus);

    m_card = card({buildHead(), grow(scrolling(m_body)), m_buttons})->padding(0, 0, 0, theme::cardPadding);
    m_card->setParent(this);
    m_buttons->hide();

    m_body->installEventFilter(this);
    parentWidget()->installEventFilter(this);
    connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
}

QWidget *Dialog::buildHead()
{
    Label *title = label(m_head.title, TextStyle::Heading);
    Label *subtitle = m_head.subtitle.isEmpty() ? nullptr : label(m_head.subtitle, TextStyle::Muted);
    Button *close = m_head.dismissible ? iconButton("close", m_head.closeTip, [this] { reject(); }) : nullptr;
    if (!m_head.dark) {
        return row({m_head.glyph.isEmpty() ? nullptr : Icon::plate(m_head.glyph, m_head.tone),
                    grow(stack({title, subtitle})), close})
            ->padding(theme::pageMargin, theme::cardPadding, theme::sectionGap, 0);
    }
    title->color(theme::surface);
    if (subtitle)
        subtitle->color(theme::colorsOf(Tone::Brand).edge);
    if (close)
        close->look(Button::Look::OnDark);
    return row({new Icon(m_head.glyph, theme::surface, 28), grow(stack({subtitle, title})), close})
        ->padding(theme::pageMargin, theme::sectionGap)
        ->surface(theme::navy, theme::clear, theme::cardRadius - 1);
}

Button *Dialog::addButton(Button *button)
{
    m_buttons->add(button)->show();
    if (button->isFilled())
        m_default = button;
    return button;
}

Button *Dialog::addCancelButton(const QString &text)
{
    return addButton(outlinedButton(text, {}, [this] { reject(); }));
}

void Dialog::place()
{
    setGeometry(parentWidget()->rect());
    const QSize room = size().shrunkBy({theme::pageMargin, theme::pageMargin, theme::pageMargin, theme::pageMargin});
    const int width = std::min(m_head.width, room.width());
    const QLayout *layout = m_card->layout();
    const int frame = layout->heightForWidth(width) - layout->itemAt(1)->sizeHint().height();
    QRect place(0, 0, width, std::min(frame + m_body->layout()->totalHeightForWidth(width), room.height()));
    if (!m_body->hasHeightForWidth())
        place.setHeight(std::min(frame + m_body->sizeHint().height(), room.height()));
    place.moveCenter(rect().center());
    m_card->setGeometry(place);
}

bool Dialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == (watched == m_body ? QEvent::LayoutRequest : QEvent::Resize))
        place();
    return false;
}

bool Dialog::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        m_focusedBefore = QApplication::focusWidget();
        place();
        raise();
        setFocus();
        return true;
    case QEvent::Hide:
        if (m_focusedBefore)
            m_focusedBefore->setFocus();
        break;
    case QEvent::Paint:
        QPainter(this).fillRect(rect(), theme::scrim);
        return true;
    case QEvent::MouseButtonPress:
        if (m_head.dismissible && !m_card->geometry().contains(static_cast<QMouseEvent *>(event)->pos()))
            reject();
        return true;
    case QEvent::KeyPress: {
        // A field or button that has the focus takes its keys first; what they leave comes here.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_default && m_default->isEnabled() &&
            m_default->isVisible()) {
            m_default->click();
            return true;
        }
        if (!m_head.dismissible && key == Qt::Key_Escape)
            return true;
        break;
    }
    default:
        break;
    }
    return QDialog::event(event);
}

Dialog *frontDialog(const QWidget *window)
{
    // Each is raised when it is shown, so the last one shown is the last child.
    const QObjectList &children = window->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (auto *dialog = dynamic_cast<Dialog *>(*child); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QCoro::Task<bool> confirm(QWidget *owner, const Question &question)
{
    auto *dialog = new Dialog(owner, {.title = question.title, .glyph = question.glyph, .tone = question.tone});
    dialog->body()->add(label(question.text));
    if (!question.no.isEmpty())
        dialog->addCancelButton(question.no);
    dialog->addButton(
        filledButton(question.yes, question.yesGlyph, [dialog] { dialog->accept(); })->tone(question.tone));
    return showDialog(dialog);
}

} // namespace kavolin
