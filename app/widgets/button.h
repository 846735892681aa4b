// Everything that is pressed: buttons, chips and whole cards.
#pragma once

#include "app/widgets/theme/theme.h"

#include <QAbstractButton>
#include <QBasicTimer>

#include <functional>

namespace kavolin {

using Action = std::function<void()>;

/// Reachable with Tab, and pressed by Enter as well as by the space bar.
class Pressable : public QAbstractButton {
public:
    explicit Pressable(Action action);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

/// Its text is shown as it is, "&" included. A checkable one is a chip: tinted and ticked while it is checked.
class Button : public Pressable {
public:
    enum class Look {
        Filled, ///< The main action.
        Outlined,
        Quiet,  ///< Text or an icon alone.
        OnDark, ///< Outlined in white.
    };

    Button(Look look, const QString &text, QString glyph, Action action);

    Button *look(Look look);
    bool isFilled() const { return m_look == Look::Filled; }
    Button *tone(Tone tone);
    Button *compact();
    /// As wide as its column.
    Button *wide();
    Button *tip(const QString &text);

    void setLabel(const QString &text);
    void setGlyph(const QString &name);
    /// Shows a turning ring in place of the icon.
    void setSpinning(bool spinning);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void timerEvent(QTimerEvent *event) override;

private:
    theme::ToneColors colors() const;
    QString glyph() const;
    int contentWidth() const;

    Look m_look;
    Tone m_tone = Tone::Brand;
    QString m_glyph;
    int m_height = theme::controlHeight;
    QBasicTimer m_spinner;
    int m_spinnerAngle = 0;
};

Button *filledButton(const QString &text, const QString &glyph, Action action);
Button *outlinedButton(const QString &text, const QString &glyph, Action action);
Button *quietButton(const QString &text, const QString &glyph, Action action);
Button *iconButton(const QString &glyph, const QString &toolTip, Action action);
/// Reports the state that the user asked for; the page's refresh calls setChecked.
Button *toggleChip(const QString &text, std::function<void(bool)> onToggled);

/// A whole box that is pressed: a shortcut tile, a menu item, a category that is chosen (setChecked).
class PressableCard : public Pressable {
public:
    /// `content` brings its own padding. `name` is what a screen reader says.
    PressableCard(const QString &name, QWidget *content, Action action);

    /// No surface of its own until it is hovered or checked.
    PressableCard *flat();
    /// Always tinted.
    PressableCard *tone(Tone tone);
    /// Tinted only while it is checked.
    PressableCard *accent(Tone tone);

protected:
    void paintEvent(QPaintEvent *) override;
    void nextCheckState() override {}

private:
    theme::ToneColors m_resting{{}, theme::surface, theme::border};
    Tone m_tone = Tone::Brand;
};

} // namespace kavolin
