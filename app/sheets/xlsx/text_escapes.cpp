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

bool isForbiddenInXml(QChar character)
{
    return (character < u' ' && character != u'\t' && character != u'\n') || character.unicode() >= 0xFFFE;
}

} // namespace

QString escapeText(QString text)
{
    if (std::ranges::none_of(std::as_const(text), [](QChar each) { return each == u'_' || isForbiddenInXml(each); }))
        return text;

    QString escaped;
    for (QStringView rest = text; !rest.isEmpty(); rest = rest.sliced(1)) {
        if (isForbiddenInXml(rest.front()) || leadingEscape(rest))
            escaped += QString::asprintf("_x%04X_", rest.front().unicode());
        else
            escaped += rest.front();
    }
    return escaped;
}

QString unescapeText(QString text)
{
    if (!text.contains(u'_'))
        return text;

    QString plain;
    for (QStringView rest = text; !rest.isEmpty();) {
        const auto escaped = leadingEscape(rest);
        plain += escaped.value_or(rest.front());
        rest = rest.sliced(escaped ? escapeLength : 1);
    }
    return plain;
}

} // namespace kavolin::xlsx
