// The look of the program: every colour, type size and distance.
#pragma once

#include <QColor>
#include <QFont>

namespace kavolin {

/// What a colour means.
enum class Tone { Neutral, Brand, Info, Success, Warning, Danger, Teal, Violet };

enum class TextStyle {
    Title,   ///< Of a page.
    Figure,  ///< One large number.
    Heading, ///< Of a card.
    Strong,  ///< Body, bold.
    Body,
    Muted, ///< Small and grey: explanations.
    SmallStrong,
    Caption, ///< The smallest, grey.
};

namespace theme {

inline constexpr QColor navy{0x09, 0x1E, 0x6F};
inline constexpr QColor blue{0x2D, 0x56, 0xF5};
inline constexpr QColor amber{0xF5, 0xA6, 0x23};
inline constexpr QColor violet{0x4C, 0x2F, 0xC9};
inline constexpr QColor surface{0xFF, 0xFF, 0xFF};
inline constexpr QColor page{0xF3, 0xF6, 0xFA};
inline constexpr QColor text{0x0F, 0x17, 0x2A};
inline constexpr QColor mutedText{0x55, 0x63, 0x78};
inline constexpr QColor disabledText{0x94, 0xA3, 0xB8};
inline constexpr QColor border{0xE2, 0xE8, 0xF0};
inline constexpr QColor strongBorder{0xCB, 0xD5, 0xE1};
inline constexpr QColor scrim{0x0F, 0x17, 0x2A, 0x78};
inline constexpr QColor clear{0, 0, 0, 0};

inline constexpr int tightGap = 4;
inline constexpr int smallGap = 8;
inline constexpr int gap = 12;
inline constexpr int sectionGap = 16;
inline constexpr int cardPadding = 20;
inline constexpr int pageMargin = 24;
inline constexpr int controlHeight = 40;
inline constexpr int compactHeight = 32;
inline constexpr int controlRadius = 8;
inline constexpr int cardRadius = 12;

struct ToneColors {
    QColor ink;  ///< Text and icons, and the face of a filled button.
    QColor fill; ///< A pale background.
    QColor edge; ///< The border of that background.
};

const ToneColors &colorsOf(Tone tone);
QFont fontOf(TextStyle style);
QColor colorOf(TextStyle style);

/// Loads the bundled fonts, and gives Qt's own widgets our style, palette and font; each control takes its style
/// sheet from `styleControl` where it is made. Called once, before the first widget is made.
void apply(const QString &assetsDir);

} // namespace theme

} // namespace kavolin
