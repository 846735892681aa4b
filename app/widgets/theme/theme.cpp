/*
 * Sets the look of the whole application in apply(), from assets and fonts to style, palette and
 * default font, and tells callers which font and colours belong to a text style or tone. Those
 * answers come from fixed tables indexed by the enum's value. apply() needs an existing
 * QApplication, because it registers fonts.
 */
#include "app/widgets/theme/theme.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>

namespace kavolin::theme {

namespace {

/// Fixed, whatever text size the system asks for.
constexpr double textScale = 1.12;

// The size is in pixels before fontOf() multiplies it by textScale and rounds it.
struct Type {
    double size;
    bool bold;
    QColor color;
};

const Type &typeOf(TextStyle style)
{
    // The rows stand in the order of TextStyle and the index is not checked, so a new style needs
    // its row at the same place.
    static constexpr Type types[] = {
        {19.5, true, navy},  {19.5, true, text},       {15, true, text},   {12.5, true, text},
        {12.5, false, text}, {11.5, false, mutedText}, {11.5, true, text}, {10.5, false, mutedText},
    };
    return types[static_cast<int>(style)];
}

class Style : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        return hint == SH_ToolTip_WakeUpDelay ? 250 : QProxyStyle::styleHint(hint, option, widget, data);
    }

    // A tooltip is dark and flat, as the style sheet of the controls draws the tooltips of what they hold.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        return metric == PM_ToolTipLabelFrameWidth ? 8 : QProxyStyle::pixelMetric(metric, option, widget);
    }

    // The tooltip's label is a private class of Qt, so it can only be recognised by its name.
    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        // Where a style sheet draws the tooltip, its padding stands in for these.
        if (widget->inherits("QTipLabel") && widget->style() == this)
            widget->setContentsMargins(8, 6, 8, 6);
    }
    using QProxyStyle::polish;

    // Takes the margins back, so that a tooltip label does not carry them into the next style.
    void unpolish(QWidget *widget) override
    {
        if (widget->inherits("QTipLabel"))
            widget->setContentsMargins({});
        QProxyStyle::unpolish(widget);
    }
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // One plain fill replaces Fusion's framed panel.
        if (element == PE_PanelTipLabel)
            painter->fillRect(option->rect, option->palette.toolTipBase());
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

QPalette lightPalette()
{
    // The constructor takes window text, button, light, dark, mid, text, bright text, base and
    // window, in that order: `page` lies behind windows, `surface` behind fields and buttons.
    QPalette palette(text, surface, surface, strongBorder, border, text, surface, surface, page);
    palette.setColor(QPalette::Highlight, blue);
    palette.setColor(QPalette::HighlightedText, surface);
    palette.setColor(QPalette::PlaceholderText, disabledText.darker(115));
    palette.setColor(QPalette::ToolTipBase, text);
    palette.setColor(QPalette::ToolTipText, surface);
    // The colours above hold for every state of a widget; these three roles alone differ when it
    // is disabled.
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

} // namespace

const ToneColors &colorsOf(Tone tone)
{
    // Here too the rows must follow the order of the enum, Tone. The table is static, so the
    // returned reference stays valid.
    static constexpr ToneColors tones[] = {
        {{0x47, 0x55, 0x69}, {0xF6, 0xF8, 0xFB}, border},
        {navy, {0xEE, 0xF2, 0xFF}, {0xC7, 0xD2, 0xFE}},
        {{0x1D, 0x4E, 0xD8}, {0xEF, 0xF6, 0xFF}, {0xBF, 0xDB, 0xFE}},
        {{0x15, 0x80, 0x3D}, {0xF0, 0xFD, 0xF4}, {0xBB, 0xE8, 0xCB}},
        {{0xB4, 0x53, 0x09}, {0xFF, 0xFB, 0xEB}, {0xFB, 0xDD, 0x8A}},
        {{0xB9, 0x1C, 0x1C}, {0xFE, 0xF2, 0xF2}, {0xFC, 0xC0, 0xC0}},
        {{0x0F, 0x76, 0x6E}, {0xED, 0xFB, 0xF8}, {0xA7, 0xE3, 0xDA}},
        {{0x6D, 0x28, 0xD9}, {0xF5, 0xF3, 0xFF}, {0xDD, 0xD6, 0xFE}},
    };
    return tones[static_cast<int>(tone)];
}

QFont fontOf(TextStyle style)
{
    // The Thai face has no Latin letters or digits, so the others stand behind it.
    QFont font(QStringList{"Noto Sans Thai", "Noto Sans", "Noto Sans Symbols", "Noto Sans Symbols2", "Noto Sans Math"});
    // A size of 12.5 becomes 14 pixels, and 19.5 becomes 21.84, rounded to 22.
    font.setPixelSize(qRound(typeOf(style).size * textScale));
    font.setBold(typeOf(style).bold);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QColor colorOf(TextStyle style)
{
    return typeOf(style).color;
}

void apply(const QString &assetsDir)
{
    // Makes paths such as assets:images/check.png in the style sheets resolve to this directory.
    QDir::setSearchPaths("assets", {assetsDir});
    // The fonts are registered before fontOf() is used below, so that its families can be found.
    for (const QFileInfo &file : QDir(assetsDir + "/fonts").entryInfoList({"*.ttf"}))
        QFontDatabase::addApplicationFont(file.filePath());

    // QApplication takes ownership of the style.
    QApplication::setStyle(new Style);
    QApplication::setPalette(lightPalette());
    QToolTip::setPalette(lightPalette()); // In place of the system's, which would otherwise win.
    QApplication::setFont(fontOf(TextStyle::Body));
}

} // namespace kavolin::theme
