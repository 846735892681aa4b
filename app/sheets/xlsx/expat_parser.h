// The general XML parser, for a part in an encoding other than UTF-8. It is also the measure of the scanner: what
// this one refuses, the scanner refuses too.
#pragma once

#include "app/sheets/xlsx/package.h"

#include <exception>
#include <memory>

struct XML_ParserStruct;

namespace kavolin::xlsx {

class ExpatParser {
public:
    explicit ExpatParser(XmlHandler &handler);
    ~ExpatParser();
    ExpatParser(const ExpatParser &) = delete;
    ExpatParser &operator=(const ExpatParser &) = delete;

    /// An empty chunk ends the document.
    void feed(std::string_view chunk);

private:
    struct Callbacks;

    XmlHandler &m_handler;
    std::unique_ptr<XML_ParserStruct, void (*)(XML_ParserStruct *)> m_expat;
    std::exception_ptr m_failure; ///< An exception cannot pass through expat's C frames, so it is kept and thrown.
    qint64 m_unreported = 0;
    int m_depth = 0;
};

/// True when expat takes the text as the name of an element, an attribute or a processing instruction.
bool expatTakesName(std::string_view name);

} // namespace kavolin::xlsx
