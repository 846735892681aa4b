/*
 * Reads a UTF-8 XML document chunk by chunk and hands its elements and texts to a handler. Each
 * chunk joins the unread tail of the one before in a single buffer; complete markup and text are
 * taken off its front, and an unfinished piece waits for more. The names of open elements form a
 * stack, by which closing tags are matched and a second root is refused. Raw bytes are checked
 * before references and line ends are decoded. The document must be ended with an empty chunk,
 * since only then are an unfinished tag, an unclosed element and a missing root noticed.
 */
#include "app/sheets/xlsx/xml_scanner.h"

#include "app/sheets/xlsx/expat_parser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>

namespace kavolin::xlsx {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isSpace(char character)
{
    return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

/// The position of the first character of the text at or after `from` that meets the test, or the text's size.
template <typename Test>
std::size_t firstWhere(std::string_view text, std::size_t from, Test test)
{
    while (from < text.size() && !test(text[from]))
        ++from;
    return from;
}

bool isQuote(char character)
{
    return character == '"' || character == '\'';
}

bool isLetter(char character)
{
    // Setting bit 0x20 folds capitals onto small letters. Every byte beyond ASCII passes here,
    // because requireName settles those names afterwards.
    return ((character | 0x20) >= 'a' && (character | 0x20) <= 'z') || character == '_' || character == ':' ||
           (character & 0x80) != 0;
}

bool isNameCharacter(char character)
{
    return isLetter(character) || (character >= '0' && character <= '9') || character == '-' || character == '.';
}

std::string_view withoutSpaces(std::string_view text)
{
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isXmlCharacter(char32_t code)
{
    // The gap from U+D800 to U+DFFF keeps surrogates out, whether they come as bytes or as a
    // reference such as "&#xD800;".
    return code == '\t' || code == '\n' || code == '\r' || (code >= 0x20 && code < 0xD800) ||
           (code >= 0xE000 && code < 0xFFFE) || (code >= 0x10000 && code <= 0x10FFFF);
}

/// The length of a UTF-8 sequence by its first byte; 0 for a byte that begins none.
std::size_t sequenceLength(unsigned char lead)
{
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only begin overlong forms, and
    // from 0xF5 on the code would lie beyond U+10FFFF.
    return lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
}

/// Fails on what XML cannot hold: bytes that are no UTF-8, control characters, U+FFFE and U+FFFF.
void requireCharacters(std::string_view text)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    for (std::size_t at = 0; at < text.size();) {
        // Eight printable ASCII bytes at a time: none has its top bit set, and none is below a space.
        constexpr std::uint64_t ones = 0x0101010101010101;
        std::uint64_t word = 0;
        for (; at + sizeof word <= text.size(); at += sizeof word) {
            std::memcpy(&word, bytes + at, sizeof word);
            // Subtracting 0x20 from each byte sets the top bit of one below a space: a tab, 0x09,
            // becomes 0xE9. The borrow may mark its neighbour too, which does no harm, as the word
            // is then looked at byte by byte anyway.
            if (((word - 0x20 * ones) | word) & 0x80 * ones)
                break;
        }
        if (at == text.size())
            break;
        const unsigned char lead = bytes[at];
        if (lead >= 0x20 && lead < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = sequenceLength(lead);
        if (length == 0 || at + length > text.size())
            failAsDamaged("มีไบต์ที่ไม่ใช่ตัวอักษรที่อ่านได้");
        // The mask keeps the payload bits of the first byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. So C3 A9 gives 3 << 6 | 0x29, which is U+00E9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t next = 1; next < length; ++next) {
            if ((bytes[at + next] & 0xC0) != 0x80)
                failAsDamaged("มีไบต์ที่ไม่ใช่ตัวอักษรที่อ่านได้");
            code = code << 6 | (bytes[at + next] & 0x3F);
        }
        // The smallest code that needs each length, indexed by the length. It refuses overlong
        // forms: E0 80 80 decodes to 0, below 0x800.
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || !isXmlCharacter(code))
            failAsDamaged("มีตัวอักษรต้องห้าม");
        at += length;
    }
}

/// The length of the start of the text that holds whole characters only.
std::size_t wholeCharacters(std::string_view text)
{
    // Steps back over continuation bytes to the byte that should begin the last character. In "a"
    // E0 B8 that is E0, which needs three bytes and has two, so only the "a" counts as whole.
    // Bytes that form no valid sequence are left in, for requireCharacters to refuse.
    std::size_t lead = text.size();
    while (lead > 0 && text.size() - lead < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0 || static_cast<unsigned char>(text[lead - 1]) < 0xC0)
        return text.size();
    return lead - 1 + sequenceLength(static_cast<unsigned char>(text[lead - 1])) > text.size() ? lead - 1 : text.size();
}

// Expects a code that isXmlCharacter has passed, as there is no check here. U+0E01 becomes E0 B8
// 81.
void appendUtf8(std::string &out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

/// Appends the character of the reference that the text begins with, and gives the reference's length.
std::size_t appendReference(std::string_view text, std::string &out)
{
    const std::size_t end = text.find(';');
    if (end == npos)
        failAsDamaged("มีรหัสแทนตัวอักษรที่เขียนไม่จบ");
    const std::string_view name = text.substr(1, end - 1);
    static constexpr std::pair<std::string_view, char> predefined[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto &[entity, character] : predefined) {
        if (name == entity) {
            out += character;
            return end + 1;
        }
    }
    if (!name.starts_with('#'))
        failAsDamaged("มีชื่อแทนตัวอักษรที่ไม่รู้จัก");
    const bool isHex = name.starts_with("#x");
    const std::string_view digits = name.substr(isHex ? 2 : 1);
    std::uint32_t code = 0;
    // An overflowing number sets the error, and a stray character stops the parse before the end
    // of the digits, so "&#12a;" fails instead of being read as 12.
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, isHex ? 16 : 10);
    if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size() || !isXmlCharacter(code))
        failAsDamaged("มีรหัสตัวอักษรที่ไม่ถูกต้อง");
    appendUtf8(out, code);
    return end + 1;
}

/// Takes the next ` name='value'` of an XML declaration off the text, as expat reads it: a value of letters, digits
/// and "._-" alone. At the end the name is empty.
bool takePseudoAttribute(std::string_view &rest, std::string_view &name, std::string_view &value)
{
    name = {};
    if (rest.empty())
        return true;
    // A space must stand before each name, so `version="1.0"encoding="utf-8"` is refused.
    if (!isSpace(rest.front()))
        return false;
    rest.remove_prefix(firstWhere(rest, 0, std::not_fn(isSpace)));
    if (rest.empty())
        return true;
    const std::size_t nameEnd = firstWhere(rest, 0, [](char each) { return each == '=' || isSpace(each); });
    std::size_t at = firstWhere(rest, nameEnd, std::not_fn(isSpace));
    if (nameEnd == 0 || at == rest.size() || rest[at] != '=')
        return false;
    at = firstWhere(rest, at + 1, std::not_fn(isSpace));
    if (at == rest.size() || !isQuote(rest[at]))
        return false;
    // The value ends at the first character it may not hold, which must then be the same quote
    // that opened it.
    const std::size_t close = firstWhere(rest, at + 1, [](char each) {
        return !((each | 0x20) >= 'a' && (each | 0x20) <= 'z') && !(each >= '0' && each <= '9') && each != '.' &&
               each != '-' && each != '_';
    });
    if (close == rest.size() || rest[close] != rest[at])
        return false;
    name = rest.substr(0, nameEnd);
    value = rest.substr(at + 1, close - at - 1);
    rest.remove_prefix(close + 1);
    return true;
}

/// `version`, then perhaps `encoding` beginning with a letter, then perhaps `standalone` of yes or no, in this order.
void requireDeclaration(std::string_view pseudoAttributes)
{
    std::string_view name;
    std::string_view value;
    const auto next = [&] {
        if (!takePseudoAttribute(pseudoAttributes, name, value))
            failAsDamaged("ส่วนประกาศที่ต้นไฟล์เขียนผิดรูปแบบ");
    };
    next();
    if (name != "version")
        failAsDamaged("ส่วนประกาศที่ต้นไฟล์เขียนผิดรูปแบบ");
    next();
    if (name == "encoding") {
        if (value.empty() || (value.front() | 0x20) < 'a' || (value.front() | 0x20) > 'z')
            failAsDamaged("ส่วนประกาศที่ต้นไฟล์เขียนผิดรูปแบบ");
        next();
    }
    if (name == "standalone" && (value == "yes" || value == "no"))
        next();
    // A name still left here is unknown, repeated or out of order: with `standalone` before
    // `encoding`, the latter remains and fails. When the declaration simply ends early, the name
    // is empty and both conditions above are passed over.
    if (!name.empty())
        failAsDamaged("ส่วนประกาศที่ต้นไฟล์เขียนผิดรูปแบบ");
}

enum class Content : quint8 { text, cdata, attribute };

/// XML reads every line end as LF, and an attribute's line ends and tabs as spaces; CDATA holds no references.
template <Content content>
void appendDecoded(std::string &out, std::string_view raw)
{
    constexpr bool isAttribute = content == Content::attribute;
    const auto isSpecial = [](char each) {
        return each == '\r' || (each == '&' && content != Content::cdata) ||
               (isAttribute && (each == '\n' || each == '\t'));
    };
    for (std::size_t at = 0; at < raw.size();) {
        const std::size_t next = firstWhere(raw, at, isSpecial);
        out.append(raw.substr(at, next - at));
        if (next == raw.size())
            break;
        if (raw[next] == '&') {
            // A referenced character goes in as it is, so "&#10;" in an attribute stays a line
            // feed while a literal line end becomes a space.
            at = next + appendReference(raw.substr(next), out);
        } else {
            out += isAttribute ? ' ' : '\n';
            // CR and LF together count as one line end: "a\r\nb" becomes "a\nb" in text and "a b"
            // in an attribute.
            at = next + (raw[next] == '\r' && raw.substr(next + 1).starts_with('\n') ? 2 : 1);
        }
    }
}

} // namespace

bool XmlScanner::reads(std::string_view start)
{
    if (start.starts_with(byteOrderMark))
        start.remove_prefix(byteOrderMark.size());
    else if (start.size() >= 2 &&
             (start[0] == '\0' || start[1] == '\0' || static_cast<unsigned char>(start[0]) >= 0xFE))
        return false; // UTF-16 or UTF-32.
    // Without a declaration, or with one that names no encoding, XML is UTF-8.
    if (!start.starts_with("<?xml"))
        return true;

    const std::string_view declaration = start.substr(0, start.find("?>"));
    std::size_t at = declaration.find("encoding");
    if (at == npos)
        return true;
    at = declaration.find_first_of("\"'", at);
    if (at == npos)
        return false;
    const std::string_view encoding = declaration.substr(at + 1, declaration.find(declaration[at], at + 1) - at - 1);
    // Only the given side is lowered, so "UTF-8" and "utf-8" both match, and any other name leaves
    // the document to the general parser.
    return std::ranges::equal(encoding, std::string_view("utf-8"), [](char given, char expected) {
        return std::tolower(static_cast<unsigned char>(given)) == expected;
    });
}

void XmlScanner::feed(std::string_view chunk)
{
    const bool isLast = chunk.empty();
    m_buffer.append(chunk);
    if (!m_begun) {
        // One or two bytes that may be the start of a byte-order mark wait for the rest; otherwise
        // half a mark would be taken for text before the root.
        if (!isLast && m_buffer.size() < byteOrderMark.size() && byteOrderMark.starts_with(m_buffer))
            return;
        if (m_buffer.starts_with(byteOrderMark))
            m_buffer.erase(0, byteOrderMark.size());
        m_begun = true;
    }
    // The scanner passes views into this buffer to the handler, and they lose their meaning with
    // this erase, so a handler must copy what it wants to keep.
    m_buffer.erase(0, scan(m_buffer, isLast));
    // At the end scan takes all remaining text, so what is left over can only be markup without
    // its end.
    if (isLast && !m_buffer.empty())
        failAsDamaged("มีแท็กที่เขียนไม่จบ");
    if (isLast && (!m_hasRoot || !m_open.empty()))
        failAsDamaged("ไม่มีข้อมูล");
    // What remains is a single unfinished piece, so this limit keeps markup that never closes from
    // growing the buffer chunk after chunk.
    refuseAbove(std::ssize(m_buffer), maxTokenSize);
}

std::size_t XmlScanner::scan(std::string_view data, bool isLast)
{
    std::size_t at = 0;
    while (at < data.size()) {
        if (data[at] == '<') {
            const std::size_t end = markupEnd(data, at, isLast);
            if (end == npos)
                break;
            markup(data.substr(at, end - at));
            at = end;
            continue;
        }
        std::size_t end = data.find('<', at);
        if (end == npos && isLast) {
            // No more input can complete a reference now, so everything is taken and
            // appendReference refuses one without its semicolon.
            end = data.size();
        } else if (end == npos) {
            // What the next chunk may end: a reference, a character, a CR before its LF, or a "]]>".
            end = at + wholeCharacters(data.substr(at));
            // In "a &am" the "a " is taken and "&am" waits. The search must not go back before
            // `at`, where the text has already been handled.
            if (const std::size_t ampersand = end > at ? data.rfind('&', end - 1) : npos;
                ampersand != npos && ampersand >= at && data.find(';', ampersand) == npos)
                end = ampersand;
            if (end > at && data[end - 1] == '\r')
                --end;
            // Two brackets are enough: with "x]]" in one chunk and ">" in the next, text() still
            // sees the forbidden "]]>" in one piece.
            for (int kept = 0; kept < 2 && end > at && data[end - 1] == ']'; ++kept)
                --end;
            if (end == at)
                break;
        }
        // One run of text may thus reach the handler in several calls, split wherever chunks
        // happen to end.
        text(data.substr(at, end - at), false);
        at = end;
    }
    return at;
}

std::size_t XmlScanner::markupEnd(std::string_view data, std::size_t at, bool isLast)
{
    const std::string_view rest = data.substr(at);
    const auto after = [&](std::string_view opening, std::string_view closing) {
        // The search starts behind the opening, so "<!-->" is no finished comment: its dashes
        // cannot serve both ends.
        const std::size_t end = rest.find(closing, opening.size());
        return end == npos ? npos : at + end + closing.size();
    };
    if (rest.starts_with("<!") || rest.starts_with("<?")) {
        constexpr std::size_t longestOpening = 9;
        // "<![CDATA[" and "<!DOCTYPE" both have nine characters, and with fewer the kinds cannot
        // yet be told apart. At the end of the document there is nothing to wait for.
        if (rest.size() < longestOpening && !isLast)
            return npos;
        if (rest.starts_with("<!--"))
            return after("<!--", "-->");
        if (rest.starts_with("<![CDATA["))
            return after("<![CDATA[", "]]>");
        if (rest.starts_with("<?"))
            return after("<?", "?>");
        failAsDamaged(rest.starts_with("<!DOCTYPE") ? "มีส่วนประกาศชนิดเอกสาร ซึ่งไฟล์ Excel ไม่มี" : "มีเครื่องหมายที่ไม่รู้จัก");
    }
    // A quoted attribute value may hold a ">".
    for (std::size_t from = 1;;) {
        const std::size_t end = rest.find('>', from);
        if (end == npos)
            return npos;
        // If a quote opens before the ">" found, the search resumes behind its closing quote. In
        // `<a b=">">` the ">" at 6 lies within the quotes at 5 and 7, so the one at 8 ends the
        // tag.
        const std::size_t quote = firstWhere(rest.substr(0, end), from, isQuote);
        if (quote == end)
            return at + end + 1;
        const std::size_t close = rest.find(rest[quote], quote + 1);
        if (close == npos)
            return npos;
        from = close + 1;
    }
}

void XmlScanner::markup(std::string_view token)
{
    if (token.starts_with("<![CDATA[")) {
        // CDATA is text, not markup, and goes on without its 9 opening and 3 closing characters.
        text(token.substr(9, token.size() - 12), true);
        return;
    }
    // Read before the flag is set, because a declaration would otherwise count itself as content
    // before it.
    const bool wasAtStart = !m_hasContent;
    m_hasContent = true;
    if (token.starts_with("<!--")) {
        const std::string_view comment = token.substr(4, token.size() - 7);
        if (comment.find("--") != npos || comment.ends_with('-'))
            failAsDamaged("มีหมายเหตุที่เขียนผิดรูปแบบ");
        requireCharacters(comment);
    } else if (token.starts_with("<?")) {
        processingInstruction(token.substr(2, token.size() - 4), wasAtStart);
    } else if (token.starts_with("</")) {
        // Spaces may follow the name in a closing tag but not precede it: "</a >" matches, while
        // "</ a>" does not.
        closeTag(withoutSpaces(token.substr(2, token.size() - 3)));
    } else {
        openTag(token.substr(1, token.size() - 2));
    }
}

void XmlScanner::processingInstruction(std::string_view body, bool isAtStart)
{
    const std::string_view target = body.substr(0, firstWhere(body, 0, isSpace));
    requireName(target, "มีคำสั่งประมวลผลที่เขียนผิดรูปแบบ");
    requireCharacters(body);
    const bool isXml = std::ranges::equal(target, std::string_view("xml"),
                                          [](char given, char expected) { return (given | 0x20) == expected; });
    // "XML" or "Xml" is a reserved name in any mixture of case, and only the small letters make a
    // declaration. Other instructions are checked but not passed to the handler.
    if (isXml && target != "xml")
        failAsDamaged("มีคำสั่งประมวลผลที่ใช้ชื่อสงวน");
    if (isXml && !isAtStart)
        failAsDamaged("ส่วนประกาศไม่อยู่ที่ต้นไฟล์");
    if (isXml)
        requireDeclaration(body.substr(target.size()));
}

void XmlScanner::requireName(std::string_view text, const char *what)
{
    if (text.empty() || !isLetter(text.front()) || !std::ranges::all_of(text, isNameCharacter))
        failAsDamaged(what);
    if (std::ranges::none_of(text, [](char each) { return (each & 0x80) != 0; }))
        return;
    // Which characters beyond ASCII a name may hold, expat's own tables say; such names are rare enough to ask it.
    constexpr std::size_t namesKept = 32;
    if (std::ranges::find(m_foreignNames, text) != m_foreignNames.end())
        return;
    if (!expatTakesName(text))
        failAsDamaged(what);
    // Only accepted names are kept. Once the list is full, further names still work, but expat is
    // asked about them each time.
    if (m_foreignNames.size() < namesKept)
        m_foreignNames.emplace_back(text);
}

void XmlScanner::openTag(std::string_view body)
{
    const bool isEmpty = body.ends_with('/');
    if (isEmpty)
        body.remove_suffix(1);
    const std::string_view name = body.substr(0, firstWhere(body, 0, isSpace));
    requireName(name, "มีชื่อแท็กที่ไม่ถูกต้อง");
    // The root has been closed, so any further element would be a second one.
    if (m_ended)
        failAsDamaged("มีข้อมูลเกินมาหลังจบเอกสาร");

    m_attributeText.clear();
    m_offsets.clear();
    m_keys.clear();
    for (std::string_view rest = body.substr(name.size());;) {
        const std::size_t spaces = firstWhere(rest, 0, std::not_fn(isSpace));
        rest.remove_prefix(spaces);
        if (rest.empty())
            break;
        const std::size_t equals = rest.find('=');
        const std::string_view key = withoutSpaces(rest.substr(0, equals));
        // Attributes must be separated by a space: `a="1"b="2"` fails at `b`, where none was
        // skipped.
        if (spaces == 0 || equals == npos)
            failAsDamaged("มีคุณสมบัติของแท็กที่เขียนผิดรูปแบบ");
        requireName(key, "มีคุณสมบัติของแท็กที่เขียนผิดรูปแบบ");
        rest.remove_prefix(firstWhere(rest, equals + 1, std::not_fn(isSpace)));
        const std::size_t close = rest.empty() || !isQuote(rest.front()) ? npos : rest.find(rest.front(), 1);
        if (close == npos)
            failAsDamaged("มีคุณสมบัติของแท็กที่เขียนผิดรูปแบบ");
        const std::string_view value = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
        if (value.find('<') != npos)
            failAsDamaged("มีคุณสมบัติของแท็กที่เขียนผิดรูปแบบ");
        requireCharacters(value);

        // The keys are views into the tag being read, good for this call only. They are compared
        // as written, prefix included.
        if (std::ranges::find(m_keys, key) != m_keys.end())
            failAsDamaged("มีคุณสมบัติของแท็กซ้ำกัน");
        m_keys.push_back(key);
        // Offsets are kept instead of pointers, since the text may move in memory as it grows.
        m_offsets.push_back(m_attributeText.size());
        m_attributeText.append(key).push_back('\0');
        m_offsets.push_back(m_attributeText.size());
        appendDecoded<Content::attribute>(m_attributeText, value);
        m_attributeText.push_back('\0');
    }

    // The text is complete now, so pointers into it hold. `<c r="A1">` gives "r", "A1" and the
    // closing null pointer. No value can hold a NUL of its own, as both raw bytes and references
    // refuse it.
    m_attributes.clear();
    for (const std::size_t offset : m_offsets)
        m_attributes.push_back(m_attributeText.data() + offset);
    m_attributes.push_back(nullptr);

    refuseAbove(std::ssize(m_open) + 1, maxDepth);
    m_hasRoot = true;
    m_handler.open({localName(name), m_attributes.data()});
    if (isEmpty) {
        // An empty element never enters the stack, so an empty stack here means that it was the
        // root itself.
        m_ended = m_open.empty();
        m_handler.close(localName(name));
    } else {
        m_open.emplace_back(name);
    }
}

void XmlScanner::closeTag(std::string_view name)
{
    // Full names are compared, prefix included; only the handler gets the local one.
    if (m_open.empty() || m_open.back() != name)
        failAsDamaged("แท็กเปิดกับแท็กปิดไม่ตรงกัน");
    m_open.pop_back();
    m_ended = m_open.empty();
    m_handler.close(localName(name));
}

void XmlScanner::text(std::string_view raw, bool isCdata)
{
    requireCharacters(raw);
    m_hasContent = true;
    // The raw text is tested, before decoding, so "]]&gt;" is allowed.
    if (!isCdata && raw.find("]]>") != npos)
        failAsDamaged("มีเครื่องหมายปิดส่วนข้อความอยู่ในข้อความ");
    if (m_open.empty()) {
        // Outside the root only literal spaces and line ends may stand; CDATA is refused there
        // even if it is blank.
        if (isCdata || !std::ranges::all_of(raw, isSpace))
            failAsDamaged("มีข้อความอยู่นอกเอกสาร");
        return;
    }
    // Text with nothing to decode goes to the handler straight from the buffer, without a copy.
    if (firstWhere(raw, 0, [isCdata](char each) { return each == '\r' || (each == '&' && !isCdata); }) == raw.size()) {
        m_handler.characters(raw);
        return;
    }
    m_decoded.clear();
    if (isCdata)
        appendDecoded<Content::cdata>(m_decoded, raw);
    else
        appendDecoded<Content::text>(m_decoded, raw);
    m_handler.characters(m_decoded);
}

} // namespace kavolin::xlsx
