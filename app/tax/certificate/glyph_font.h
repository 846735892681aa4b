// A copy of a TrueType font whose glyphs stand for no character.
//
// Qt's PDF writer tells a reader the text of a glyph by looking it up in the font's character map. The glyphs that
// Thai shaping puts in place of a tone mark (lowered, or moved to the left) are reached by no character, and SARA AM
// is printed as NIKHAHIT and SARA AA: copied, ที่จ่าย would read ที่จาย. So a page prints its glyphs with the copy, which
// tells nothing, and lays the characters themselves over them unseen.
#pragma once

#include <QByteArray>
#include <QString>

namespace kavolin::pdf {

/// The copy, named `family` with the style `style`, or empty for what is not one TrueType font (a collection, say).
/// Only "|" still reaches its glyph, `barGlyph`, so that Qt can measure the font: no certificate prints a "|".
QByteArray withoutCharacterMap(const QByteArray &font, const QString &family, const QString &style, quint16 barGlyph);

} // namespace kavolin::pdf
