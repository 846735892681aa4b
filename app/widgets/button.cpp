/*
 * Implements the clickable controls on a common base that handles focus, hover and keys. Button
 * derives its icon, width and colours from its current state on demand, and sizeHint and
 * paintEvent share contentWidth, so what is measured is what gets painted. Setters that can change
 * the width therefore also call updateGeometry. PressableCard leaves its contents to a child
 * widget and paints only the box behind them.
 */
#include "app/widgets/button.h"

#include "app/widgets/label.h"
#include "app/widgets/layout.h"
#include "app/widgets/painting.h"
#include "app/widgets/text_metrics.h"

#include <QKeyEvent>
#include <QPainter>

namespace kavolin {

namespace {

constexpr int glyphSize = 18;
constexpr QColor hoverOnDark{0xFF, 0xFF, 0xFF, 0x28};

} // namespace

Pressable::Pressable(Action action)
{
    // Repaints on entering and leaving, which the underMouse() tests in the painting code rely on.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // An empty function must not be connected, as calling it would throw on the first click.
    if (action)
        connect(this, &QAbstractButton::clicked, this, std::move(action));
}

void Pressable::keyPressEvent(QKeyEvent *event)
{
    // Enter clicks at once, while the space bar goes to the base class, which presses on key down
    // and clicks on release.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else if (event->key() == Qt::Key_Space)
        QAbstractButton::keyPressEvent(event);
    else
        event->ignore(); // The arrow keys scroll the page.
}

Button::Button(Look look, const QString &text, QString glyph, Action action)
    : Pressable(std::move(action)), m_look(look), m_glyph(std::move(glyph))
{
    setFont(theme::fontOf(TextStyle::Strong));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setLabel(text);
}

Button *Button::look(Look look)
{
    m_look = look;
    updateGeometry();
    update();
    return this;
}

Button *Button::tone(Tone tone)
{
    m_tone = tone;
    update();
    return this;
}

Button *Button::compact()
{
    m_height = theme::compactHeight;
    setFont(theme::fontOf(TextStyle::SmallStrong));
    return this;
}

Button *Button::wide()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return this;
}

Button *Button::tip(const QString &text)
{
    setToolTip(plainToolTip(text));
    // Without text a screen reader would have nothing to say, so the tip becomes the name. The
    // text must be set before this call.
    if (this->text().isEmpty())
        setAccessibleName(text);
    return this;
}

void Button::setLabel(const QString &text)
{
    // setText derives a shortcut from an "&", so the clearing has to come second.
    setText(text);
    setShortcut({}); // An "&" is no mnemonic.
}

void Button::setGlyph(const QString &name)
{
    m_glyph = name;
    updateGeometry();
    update();
}

void Button::setSpinning(bool spinning)
{
    // A repeated call must not restart the running timer.
    if (spinning == m_spinner.isActive())
        return;
    spinning ? m_spinner.start(30, this) : m_spinner.stop();
    // The name is unchanged, but glyph() now answers differently, so the size and the picture need
    // renewing.
    setGlyph(m_glyph);
}

QString Button::glyph() const
{
    // Spinning wins over the tick, and the tick appears only where no icon was given. While
    // spinning, the name merely reserves the room, since paintEvent draws the ring itself.
    return m_spinner.isActive() ? "sync" : isChecked() && m_glyph.isEmpty() ? "check" : m_glyph;
}

int Button::contentWidth() const
{
    if (text().isEmpty())
        return glyphSize;
    return textWidth(text(), font()) + (glyph().isEmpty() ? 0 : glyphSize + theme::smallGap);
}

QSize Button::sizeHint() const
{
    // Whole-number arithmetic: a height of 36 gives a padding of 72 / 5 = 14. Without text the
    // button is a square of its height.
    const int padding = m_look == Look::Quiet ? theme::smallGap : m_height * 2 / 5;
    return {text().isEmpty() ? m_height : contentWidth() + 2 * padding, m_height};
}

theme::ToneColors Button::colors() const
{
    const theme::ToneColors &tone = theme::colorsOf(m_tone);
    // A spinning button keeps its normal ink even when disabled, but it does not light up under
    // the mouse.
    const bool enabled = isEnabled() || m_spinner.isActive();
    const bool lit = isEnabled() && (underMouse() || isDown());
    const QColor ink = enabled ? tone.ink : theme::disabledText;
    switch (m_look) {
    case Look::Filled:
        if (!enabled)
            return {ink, theme::border, theme::clear};
        // Hovering brightens the fill by a quarter; pressing returns it to the plain colour, as
        // 100 changes nothing.
        return {theme::surface, tone.ink.lighter(lit && !isDown() ? 125 : 100), theme::clear};
    case Look::Outlined:
        if (isChecked())
            return {ink, tone.fill, enabled ? theme::blue : theme::border};
        return {isCheckable() && enabled ? theme::mutedText : ink, lit ? tone.fill : theme::surface,
                !enabled                ? theme::border
                : m_tone == Tone::Brand ? theme::strongBorder
                                        : tone.edge};
    case Look::Quiet:
        return {ink, lit ? tone.edge.lighter(108) : theme::clear, theme::clear};
    case Look::OnDark:
        return {enabled ? theme::surface : ink, lit ? hoverOnDark : theme::clear, theme::colorsOf(Tone::Brand).edge};
    }
    // Each look has returned by now; this only gives the function an end that returns.
    return tone;
}

void Button::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const auto [ink, fill, edge] = colors();
    const double radius = isCheckable() ? height() / 2.0 : theme::controlRadius;
    paintBox(painter, rect(), fill, edge, radius);
    paintFocusRing(painter, *this, radius);

    // Icon and text are centred as one block: in a width of 100 with 60 of content, the square
    // starts at 20. Without an icon the text starts there instead.
    const QRectF square((width() - contentWidth()) / 2.0, (height() - glyphSize) / 2.0, glyphSize, glyphSize);
    if (m_spinner.isActive())
        paintSpinner(painter, square, m_spinnerAngle, ink);
    else
        paintGlyph(painter, square, glyph(), ink);
    painter.setPen(ink);
    const double left = glyph().isEmpty() ? square.left() : square.right() + theme::smallGap;
    // The baseline lies 0.36 of the font size below the middle: height 40 and size 14 give 20 +
    // 5.04, rounded to 25. This needs a font sized in pixels, since pixelSize() is -1 otherwise.
    paintText(painter, QPointF(qRound(left), qRound(height() / 2.0 + font().pixelSize() * 0.36)), text(), font());
}

void Button::timerEvent(QTimerEvent *event)
{
    // The base class has timers of its own.
    if (event->timerId() != m_spinner.timerId())
        return Pressable::timerEvent(event);
    // 360 / 12 makes 30 steps of 30 ms, so a turn takes about 0.9 seconds.
    m_spinnerAngle = (m_spinnerAngle + 12) % 360;
    update();
}

Button *filledButton(const QString &text, const QString &glyph, Action action)
{
    return new Button(Button::Look::Filled, text, glyph, std::move(action));
}

Button *outlinedButton(const QString &text, const QString &glyph, Action action)
{
    return new Button(Button::Look::Outlined, text, glyph, std::move(action));
}

Button *quietButton(const QString &text, const QString &glyph, Action action)
{
    return new Button(Button::Look::Quiet, text, glyph, std::move(action));
}

Button *iconButton(const QString &glyph, const QString &toolTip, Action action)
{
    return quietButton({}, glyph, std::move(action))->compact()->tone(Tone::Neutral)->tip(toolTip);
}

Button *toggleChip(const QString &text, std::function<void(bool)> onToggled)
{
    Button *chip = outlinedButton(text, {}, {})->compact();
    chip->setCheckable(true);
    // The tick widens the chip, so the layout has to measure it again.
    QObject::connect(chip, &Button::toggled, chip, &Button::updateGeometry);
    // clicked, unlike toggled, stays silent on setChecked, so a refresh of the page does not call
    // back.
    if (onToggled)
        QObject::connect(chip, &Button::clicked, chip, std::move(onToggled));
    return chip;
}

PressableCard::PressableCard(const QString &name, QWidget *content, Action action) : Pressable(std::move(action))
{
    setAccessibleName(name);
    // A click leaves the state alone because nextCheckState is empty; only setChecked changes it.
    setCheckable(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    fill(this, content);
}

// The clear edge is also the mark by which paintEvent recognises a flat card. A later tone()
// replaces these colours.
PressableCard *PressableCard::flat()
{
    m_resting = {{}, theme::clear, theme::clear};
    return this;
}

PressableCard *PressableCard::tone(Tone tone)
{
    m_tone = tone;
    m_resting = theme::colorsOf(tone);
    update();
    return this;
}

// Leaves the resting colours alone; paintEvent uses this tone only while the card is checked.
PressableCard *PressableCard::accent(Tone tone)
{
    m_tone = tone;
    return this;
}

void PressableCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool isFlat = m_resting.edge == theme::clear;
    const bool lit = isEnabled() && underMouse();
    const int radius = isFlat ? theme::controlRadius : theme::cardRadius;
    const theme::ToneColors &tone = theme::colorsOf(m_tone);
    if (isFlat)
        paintBox(painter, rect(), isChecked() ? tone.fill : lit ? theme::page : theme::clear, theme::clear, radius);
    else if (isChecked())
        paintBox(painter, rect(), tone.fill, tone.ink, radius, 2);
    else
        paintBox(painter, rect(), m_resting.fill, lit ? theme::blue : m_resting.edge, radius);
    // A chosen flat card also gets a bar 3 wide at its left edge, shortened by a gap at both ends.
    if (isFlat && isChecked())
        paintBox(painter, QRectF(0, theme::smallGap, 3, height() - 2 * theme::smallGap), theme::blue, theme::clear,
                 1.5);
    paintFocusRing(painter, *this, radius);
}

} // namespace kavolin
