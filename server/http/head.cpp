/*
 * Walks the bytes that have arrived of a request line by line and decides whether its head is
 * complete, unfinished, too large or malformed. scanHead cuts and checks each line, then hands
 * those after the request line to a Fields, which counts the fields that say where the body ends.
 * The empty line settles the verdict from these counts. Nothing is kept between calls, so each
 * scan starts again at the first byte.
 */
#include "server/http/head.h"

#include <algorithm>
#include <charconv>

namespace server {

namespace {

// The second argument must already be in lower case, since only the letters of the first are
// folded.
bool sameName(std::string_view name, std::string_view lowerCase)
{
    return std::ranges::equal(name, lowerCase, [](char letter, char lower) {
        return (letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter) == lower;
    });
}

std::string_view trimmed(std::string_view value)
{
    const auto first = value.find_first_not_of(" \t");
    return first == std::string_view::npos ? "" : value.substr(first, value.find_last_not_of(" \t") + 1 - first);
}

/// The head so far, and what it says about the body.
struct Fields {
    int lengths = 0;
    int codings = 0;

    /// False when the line is none.
    bool take(std::string_view line)
    {
        // A colon in front would leave an empty name, and a blank before it, as in "Content-Length
        // : 5", could be read as another name.
        const auto colon = line.find(':');
        if (colon == 0 || colon == std::string_view::npos)
            return false;
        const std::string_view name = line.substr(0, colon);
        if (name.find_first_of(" \t") != std::string_view::npos)
            return false;
        if (sameName(name, "content-length")) {
            const std::string_view value = trimmed(line.substr(colon + 1));
            ++lengths;
            return lengthOf(value).has_value();
        }
        codings += sameName(name, "transfer-encoding");
        return true;
    }

    // No field, one length or one coding passes; two of either, or one of each, do not.
    bool bodyIsClear() const { return lengths + codings <= 1; }
};

} // namespace

std::optional<std::uint64_t> lengthOf(std::string_view value)
{
    std::uint64_t length = 0;
    const char *end = value.data() + value.size();
    // from_chars stops at the first character that is no digit, so its end is compared too;
    // 18446744073709551616 has digits alone but fails as out of range.
    if (value.empty() || !std::ranges::all_of(value, [](char digit) { return digit >= '0' && digit <= '9'; }) ||
        std::from_chars(value.data(), end, length) != std::from_chars_result{end, std::errc()})
        return std::nullopt;
    return length;
}

HeadScan scanHead(std::string_view bytes)
{
    Fields fields;
    std::size_t lines = 0;
    for (std::size_t start = 0;;) {
        const auto newline = bytes.find('\n', start);
        const std::string_view rest =
            bytes.substr(start, newline == std::string_view::npos ? newline : newline - start);
        // A CR may only end the line; the last line may still be waiting for its LF.
        const auto carriageReturn = rest.find('\r');
        const bool ended = newline != std::string_view::npos;
        // Checked before the line is known to be whole, so a bad byte is refused without waiting
        // for more.
        if (rest.find('\0') != std::string_view::npos ||
            (carriageReturn != std::string_view::npos && carriageReturn + 1 != rest.size()) ||
            (ended && carriageReturn == std::string_view::npos))
            return {HeadVerdict::Malformed};
        // At 16384 bytes without an end, even one more byte would pass the bound.
        if (!ended)
            return {bytes.size() >= maxHeadBytes ? HeadVerdict::TooLarge : HeadVerdict::Unfinished};
        if (++lines > maxHeadLines || newline >= maxHeadBytes)
            return {HeadVerdict::TooLarge};

        const std::string_view line = rest.substr(0, rest.size() - 1);
        start = newline + 1;
        if (lines == 1)
            continue; // The request line, which httplib reads.
        if (line.empty())
            return fields.bodyIsClear() ? HeadScan{HeadVerdict::Complete, start} : HeadScan{HeadVerdict::Malformed};
        if (line.front() == ' ' || line.front() == '\t' || !fields.take(line))
            return {HeadVerdict::Malformed};
    }
}

} // namespace server
