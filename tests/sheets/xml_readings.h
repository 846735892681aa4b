// What each of the two XML parsers of the workbook reader makes of a part, to hold them side by side.
#pragma once

#include "app/foundation/error.h"
#include "app/sheets/xlsx/expat_parser.h"
#include "app/sheets/xlsx/xml_scanner.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace xml_readings {

/// Every element, attribute and text in order, with adjacent texts joined; or only that the part was refused.
struct Reading {
    bool refused = false;
    std::string events;

    bool operator==(const Reading &) const = default;

    friend std::ostream &operator<<(std::ostream &out, const Reading &reading)
    {
        return out << (reading.refused ? "refused" : reading.events);
    }
};

class Recorder final : public kavolin::xlsx::XmlHandler {
public:
    void open(const kavolin::xlsx::Element &element) override
    {
        events += "\n<" + std::string(element.name);
        for (const char **pair = element.attributes; *pair; pair += 2)
            events += ' ' + std::string(pair[0]) + "=[" + pair[1] + ']';
        events += '>';
        m_inText = false;
    }

    void close(std::string_view name) override
    {
        events += "\n</" + std::string(name) + '>';
        m_inText = false;
    }

    void characters(std::string_view text) override
    {
        events += m_inText ? "" : "\ntext ";
        events += text;
        m_inText = true;
    }

    std::string events;

private:
    bool m_inText = false;
};

/// Fed in pieces of the given size, as the archive hands them over.
template <typename Parser>
Reading readingOf(std::string_view part, std::size_t pieceSize)
{
    Recorder recorder;
    try {
        Parser parser(recorder);
        for (std::size_t at = 0; at < part.size(); at += pieceSize)
            parser.feed(part.substr(at, std::min(pieceSize, part.size() - at)));
        parser.feed({});
    } catch (const kavolin::Error &) {
        return {true, {}};
    }
    return {false, recorder.events};
}

inline Reading scannerReading(std::string_view part, std::size_t pieceSize = std::string_view::npos)
{
    return readingOf<kavolin::xlsx::XmlScanner>(part, std::max<std::size_t>(pieceSize, 1));
}

inline Reading expatReading(std::string_view part)
{
    return readingOf<kavolin::xlsx::ExpatParser>(part, std::max<std::size_t>(part.size(), 1));
}

/// The scanner reads only what it is given to read: a part in another encoding goes to expat.
inline bool scannerReads(std::string_view part)
{
    return kavolin::xlsx::XmlScanner::reads(part.substr(0, 1 << 16));
}

} // namespace xml_readings
