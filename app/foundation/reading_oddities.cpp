#include "app/foundation/reading_oddities.h"

#include <QChar>

#include <utility>

namespace kavolin {

namespace {

bool within(char32_t character, char32_t first, char32_t last)
{
    return character >= first && character <= last;
}

bool isConsonant(char32_t character)
{
    return within(character, 0x0E01, 0x0E2E);
}

/// Above or below its consonant: ั ิ ี ึ ื ุ ู ฺ.
bool isStackedVowel(char32_t character)
{
    return character == 0x0E31 || within(character, 0x0E34, 0x0E3A);
}

/// ็ ่ ้ ๊ ๋ ์ ํ ๎.
bool isMark(char32_t character)
{
    return within(character, 0x0E47, 0x0E4E);
}

/// ะ า ำ ๅ, which follow their consonant.
bool isFollowingVowel(char32_t character)
{
    return character == 0x0E30 || character == 0x0E32 || character == 0x0E33 || character == 0x0E45;
}

/// เ แ โ ใ ไ, which come before their consonant.
bool isLeadingVowel(char32_t character)
{
    return within(character, 0x0E40, 0x0E44);
}

bool isThai(char32_t character)
{
    return within(character, 0x0E01, 0x0E5B);
}

bool isLatinLetter(char32_t character)
{
    return QChar::isLetter(character) && QChar::script(character) == QChar::Script_Latin;
}

/// The scripts of the names and goods that a Thai business writes down; others are what the wrong reading makes.
bool isOfficeScript(char32_t character)
{
    switch (QChar::script(character)) {
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Hebrew:
    case QChar::Script_Arabic:
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Khmer:
    case QChar::Script_Myanmar:
    case QChar::Script_Devanagari:
    case QChar::Script_Tamil:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
        return true;
    default:
        return false;
    }
}

bool isOddCharacter(char32_t character, char32_t before)
{
    if (character == QChar::ReplacementCharacter)
        return true;
    if (character == '\t' || character == '\r' || character == '\n')
        return false;
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return true;
    default:
        break;
    }
    // An accent that stands on no letter, phonetic letters and spacing accents, and Thai letters that fell out of use.
    return (within(character, 0x0300, 0x036F) && !QChar::isLetter(before)) || within(character, 0x0250, 0x02FF) ||
           character == 0x0E03 || character == 0x0E05 || !isOfficeScript(character);
}

/// A Thai character where Thai writing puts none.
bool breaksThai(char32_t character, char32_t before, char32_t after)
{
    if (!isThai(character))
        return false;
    if (isLatinLetter(before) || isLatinLetter(after))
        return true;
    if (isStackedVowel(character))
        return !isConsonant(before);
    if (isMark(character))
        return !isConsonant(before) && !(character != 0x0E47 && isStackedVowel(before));
    if (isFollowingVowel(character))
        return !isConsonant(before) && !isStackedVowel(before) && !isMark(before);
    if (isLeadingVowel(character))
        return !isConsonant(after);
    return false;
}

} // namespace

qsizetype readingOddities(QStringView text)
{
    // Character by character, with the one before and the one after.
    qsizetype at = 0;
    const auto next = [&]() -> char32_t {
        if (at >= text.size())
            return 0;
        const QChar unit = text[at++];
        if (unit.isHighSurrogate() && at < text.size() && text[at].isLowSurrogate())
            return QChar::surrogateToUcs4(unit, text[at++]);
        return unit.unicode();
    };
    qsizetype oddities = 0;
    char32_t before = 0;
    char32_t character = next();
    while (character != 0 || at < text.size()) {
        const char32_t after = next();
        if (isOddCharacter(character, before) || breaksThai(character, before, after))
            ++oddities;
        before = std::exchange(character, after);
    }
    return oddities;
}

} // namespace kavolin
