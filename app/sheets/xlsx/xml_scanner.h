// A streaming reader of the UTF-8 XML that workbooks are made of. A sheet is mostly markup, and a general parser spends
// most of a file's reading on it, so this one does only what such a part needs: elements, attributes, text, character
// references and CDATA. It refuses what expat refuses, so that a damaged part never reads as if it were whole; a test
// and a fuzz target hold the two side by side.
#pragma once

#include "app/sheets/xlsx/package.h"

#include <string>
#include <vector>

namespace kavolin::xlsx {

class XmlScanner {
public:
    explicit XmlScanner(XmlHandler &handler) : m_handler(handler) {}

    /// An empty chunk ends the document.
    void feed(std::string_view chunk);

    /// False for a document in another encoding, which the general parser reads.
    static bool reads(std::string_view start);

private:
    /// The position after what could be taken; text is taken up to a reference or character that the next chunk ends.
    std::size_t scan(std::string_view data, bool isLast);

    /// The end of the markup that begins at `at`, or npos while it is incomplete.
    static std::size_t markupEnd(std::string_view data, std::size_t at, bool isLast);

    void markup(std::string_view token);
    void processingInstruction(std::string_view body, bool isAtStart);
    void requireName(std::string_view text, const char *what);
    void openTag(std::string_view body);
    void closeTag(std::string_view name);
    void text(std::string_view raw, bool isCdata);

    XmlHandler &m_handler;
    std::string m_buffer;
    std::vector<std::string> m_open;
    bool m_begun = false;
    bool m_hasContent = false; ///< Anything but the byte-order mark, before which alone the declaration may stand.
    bool m_hasRoot = false;
    bool m_ended = false;
    std::string m_decoded;
    std::string m_attributeText; ///< Each name and value ends in a NUL, as the handler takes them.
    std::vector<std::size_t> m_offsets;
    std::vector<std::string_view> m_keys;
    std::vector<const char *> m_attributes;
    std::vector<std::string> m_foreignNames; ///< Names beyond ASCII that have been found sound.
};

} // namespace kavolin::xlsx
