/*
 * Makes Qt input widgets, styles them and connects callbacks to signals that Qt sends for user
 * actions, such as textEdited, clicked or activated, rather than to those that setText or
 * setChecked also send. Views can therefore push values in at each refresh without hearing them
 * back. The text fields build on textField, and the switch on checkBox. The drop-down keeps its
 * choices to tell whether a new list differs, and the chips keep theirs to find the one that
 * belongs to a value.
 */
#include "app/widgets/inputs.h"

#include "app/widgets/button.h"
#include "app/widgets/icon.h"
#include "app/widgets/label.h"
#include "app/widgets/layout.h"
#include "app/widgets/theme/style_sheet.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace kavolin {

QLineEdit *textField(const QString &hint, const QString &glyph, std::function<void(const QString &)> onEdited)
{
    auto *field = new QLineEdit;
    theme::styleControl(field);
    field->setPlaceholderText(hint);
    if (!glyph.isEmpty())
        field->addAction(glyphIcon(glyph), QLineEdit::LeadingPosition);
    if (onEdited)
        QObject::connect(field, &QLineEdit::textEdited, field, std::move(onEdited));
    return field;
}

QLineEdit *searchField(const QString &hint, std::function<void(const QString &)> onEdited)
{
    QLineEdit *field = textField(hint, "search", std::move(onEdited));
    QAction *clear = field->addAction(glyphIcon("close"), QLineEdit::TrailingPosition);
    clear->setText("ล้างคำค้นหา");
    clear->setVisible(false);
    // textChanged, unlike textEdited, also follows text set from code, so the button appears for
    // that too.
    QObject::connect(field, &QLineEdit::textChanged, clear,
                     [clear](const QString &text) { clear->setVisible(!text.isEmpty()); });
    QObject::connect(clear, &QAction::triggered, field, [field] {
        field->clear();
        // clear() sends textChanged but not textEdited, so the signal is sent by hand; without it
        // onEdited would miss the emptied search.
        emit field->textEdited({});
    });
    return field;
}

QLineEdit *secretField(const QString &hint, const QString &glyph, const QString &showTip, const QString &hideTip)
{
    QLineEdit *field = textField(hint, glyph);
    Button *eye = iconButton({}, {}, {});
    const auto obscure = [=](bool obscured) {
        field->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
        eye->tip(obscured ? showTip : hideTip)->setGlyph(obscured ? "visibility" : "visibility_off");
    };
    // The echo mode is the only state: a click while the text is readable obscures it, and the
    // other way round.
    QObject::connect(eye, &Button::clicked, field, [=] { obscure(field->echoMode() == QLineEdit::Normal); });
    obscure(true);

    auto *layout = new QHBoxLayout(field);
    layout->setContentsMargins(0, 0, theme::tightGap, 0);
    layout->addWidget(eye, 0, Qt::AlignRight);
    // Keeps the typed text from running beneath the eye, which lies inside the field.
    field->setTextMargins(0, 0, theme::compactHeight, 0);
    return field;
}

QPlainTextEdit *textArea(const QString &hint, const QString &text)
{
    auto *area = new QPlainTextEdit(text);
    theme::styleControl(area);
    area->setPlaceholderText(hint);
    area->setTabChangesFocus(true);
    return area;
}

void showText(QLineEdit *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

QCheckBox *checkBox(const QString &text, std::function<void(bool)> onToggled)
{
    // Qt takes a single & as the mark of a shortcut key, so A & B is passed as A && B to show as
    // written.
    auto *box = new QCheckBox(QString(text).replace('&', "&&"));
    theme::styleControl(box);
    box->setCursor(Qt::PointingHandCursor);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (onToggled)
        QObject::connect(box, &QCheckBox::clicked, box, std::move(onToggled));
    return box;
}

QCheckBox *toggleSwitch(const QString &text, std::function<void(bool)> onToggled)
{
    QCheckBox *box = checkBox(text, std::move(onToggled));
    box->setObjectName("switch");
    return box;
}

QWidget *labelled(const QString &caption, QWidget *field)
{
    field->setAccessibleName(caption);
    return column({label(caption, TextStyle::SmallStrong)->tone(Tone::Neutral), field})->spacing(theme::tightGap);
}

QProgressBar *progressBar(int maximum)
{
    auto *bar = new QProgressBar;
    theme::styleControl(bar);
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

DropDown::DropDown(const QList<Choice> &choices, OnChosen onChosen)
{
    theme::styleControl(this);
    setItemDelegate(new QStyledItemDelegate(this)); // The default one ignores the style sheet.
    setFocusPolicy(Qt::StrongFocus);
    setSizeAdjustPolicy(AdjustToContents);
    setMinimumWidth(96);
    setMaxVisibleItems(12);
    setChoices(choices);
    // activated is sent for a user's choice, also of the item already shown, and not for
    // setCurrentIndex. onChosen is called untested, so it must hold a function.
    connect(this, &QComboBox::activated, this, [this, onChosen = std::move(onChosen)] { onChosen(currentData()); });
}

void DropDown::setChoices(const QList<Choice> &choices)
{
    if (choices == m_choices)
        return;
    m_choices = choices;
    // Clearing drops the selection, and Qt may select the first item added, so setValue has to
    // follow a changed list.
    clear();
    for (const auto &[text, value] : choices)
        addItem(text, value);
}

void DropDown::setValue(const QVariant &value)
{
    setCurrentIndex(findData(value));
}

void DropDown::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

ChoiceChips::ChoiceChips(const QList<Choice> &choices, const OnChosen &onChosen)
{
    QList<QWidget *> chips;
    for (const Choice &choice : choices) {
        Button *chip = toggleChip(choice.text, [this, onChosen, value = choice.value](bool) {
            // Sets every chip, the clicked one included, so clicking the chosen chip again leaves
            // it checked. It comes before onChosen, which then finds the chips up to date.
            setValue(value);
            onChosen(value);
        });
        m_chips.append({chip, choice.value});
        chips << chip;
    }
    fill(this, flow(chips));
}

void ChoiceChips::setValue(const QVariant &value)
{
    for (const auto &[chip, own] : std::as_const(m_chips))
        chip->setChecked(own == value);
}

} // namespace kavolin
