// The copy of a font that prints a certificate's glyphs, on whatever bytes a font file holds.
#include "app/tax/certificate/glyph_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray font(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    kavolin::pdf::withoutCharacterMap(font, "Copy", "Regular", 1);
    return 0;
}
