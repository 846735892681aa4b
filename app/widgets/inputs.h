// Fields in which the user types or chooses. They report only what the user did, never what a refresh set.
#pragma once

#include "app/widgets/theme/theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <functional>

class QPlainTextEdit;
class QProgressBar;

namespace kavolin {

class Button;

QLineEdit *textField(const QString &hint, const QString &glyph = {},
                     std::function<void(const QString &)> onEdited = {});

/// With a magnifier, and a button that clears it.
QLineEdit *searchField(const QString &hint, std::function<void(const QString &)> onEdited);

/// Shows dots, with an eye at its end that reveals the text.
QLineEdit *secretField(const QString &hint, const QString &glyph, const QString &showTip, const QString &hideTip);

/// Several lines; Tab moves on rather than typing a tab.
QPlainTextEdit *textArea(const QString &hint, const QString &text = {});

/// Sets the text only where it differs, so that the cursor stays where the user is typing.
void showText(QLineEdit *field, const QString &text);

QCheckBox *checkBox(const QString &text, std::function<void(bool)> onToggled);

/// For a setting that takes effect at once.
QCheckBox *toggleSwitch(const QString &text, std::function<void(bool)> onToggled);

/// A small caption above a field.
QWidget *labelled(const QString &caption, QWidget *field);

/// A thin bar from 0 to `maximum`; with 0 it runs without end.
QProgressBar *progressBar(int maximum = 0);

struct Choice {
    QString text;
    QVariant value;

    bool operator==(const Choice &) const = default;
};

using OnChosen = std::function<void(const QVariant &value)>;

class DropDown : public QComboBox {
public:
    DropDown(const QList<Choice> &choices, OnChosen onChosen);

    /// Does nothing when they are the same as before.
    void setChoices(const QList<Choice> &choices);
    /// Shows the placeholder for a value that is not among the choices.
    void setValue(const QVariant &value);

protected:
    /// The wheel scrolls the page; it must never change a company or a book in passing.
    void wheelEvent(QWheelEvent *event) override;

private:
    QList<Choice> m_choices;
};

/// A wrapping row of chips of which one is chosen: a filter, or the tabs of a page.
class ChoiceChips : public QWidget {
public:
    ChoiceChips(const QList<Choice> &choices, const OnChosen &onChosen);

    void setValue(const QVariant &value);
    /// To change its text or give it an icon.
    Button *chip(int index) const { return m_chips[index].first; }

private:
    QList<std::pair<Button *, QVariant>> m_chips;
};

} // namespace kavolin
