// How far a reading of a file is from what office files hold: the measure by which a file without a byte-order mark
// is read in UTF-8 or in TIS-620.
#pragma once

#include <QStringView>

namespace kavolin {

/// The characters that the reading could not read (U+FFFD), that no office file holds (controls, phonetic letters,
/// scripts that a Thai business does not write) or that break Thai writing: a vowel or mark that follows no consonant,
/// a leading vowel before none, an obsolete letter, Thai glued to a Latin letter ("Cafรฉ", "25ยฐC").
qsizetype readingOddities(QStringView text);

} // namespace kavolin
