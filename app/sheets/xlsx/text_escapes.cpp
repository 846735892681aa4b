/*
 * Writes and reads the `_xHHHH_` form of characters, in which four hexadecimal digits give a
 * UTF-16 code. Both directions share one test for an escape, so whatever reading would take for
 * one is escaped in writing: "_x000D_" becomes "_x005F_x000D_" and comes back whole. A text with
 * no underscore takes a short way through either function, unless writing finds a character to
 * escape.
 */
#include "app/sheets/xlsx/text_escapes.h"

#include <algorithm>
#include <optional>

namespace kavolin::xlsx {
namespace {

constexpr qsizetype escapeLength = 7;

/// The character of the escape that the text begins with.
std::optional<QChar> leadingEscape(QStringView text)
{
    if (text.size() < escapeLength || !text.startsWith(u"_x") || text[escapeLength - 1] != u'_')
        return std::nullopt;
    bool isHex = false;
    const ushort code = text.sliced(2, 4).toUShort(&isHex, 16);
    return isHex ? std::optional(QChar(code)) : std::nullopt;
}

bool isUnwritable(QChar character)
{
    return character == QChar(0) || character.unicode() >= 0xFFFE;
}

} // namespace

QString escapeText(const QString &text, qsizetype maxLength)
{
    if (std::ranges::none_of(text, [](QChar each) { return each == u'_' || isUnwritable(each); })) {
        if (text.size() <= maxLength)
            return text;
        return text.first(text[maxLength - 1].isHighSurrogate() ? maxLength - 1 : maxLength);
    }

    QString escaped;
    qsizetype characters = 0;
    for (QStringView rest(text); !rest.isEmpty();) {
        const qsizetype units = rest.size() > 1 && rest[0].isHighSurrogate() && rest[1].isLowSurrogate() ? 2 : 1;
        const bool escapes = isUnwritable(rest.front()) || leadingEscape(rest);
        characters += escapes ? escapeLength : 1;
        // Two limits hold at once: the units taken from the source, and the length of the result,
        // where an escape counts 7 and a surrogate pair 1. Stopping before the append keeps pairs
        // and escapes whole.
        if (text.size() - rest.size() + units > maxLength || characters > maxLength)
            break;
        if (escapes)
            escaped += QString::asprintf("_x%04X_", rest.front().unicode());
        else
            escaped += rest.first(units);
        rest = rest.sliced(units);
    }
    return escaped;
}

QString unescapeText(QString text)
{
    if (!text.contains(u'_'))
        return text;

    QString plain;
    for (QStringView rest(text); !rest.isEmpty();) {
        const auto escaped = leadingEscape(rest);
        plain += escaped.value_or(rest.front());
        rest = rest.sliced(escaped ? escapeLength : 1);
    }
    return plain;
}

} // namespace kavolin::xlsx
