/*
 * Wraps expat so that it takes a document in chunks and passes tags and text to an XmlHandler.
 * Expat calls back through one template, which catches exceptions, stores the first and stops the
 * parser; feed then throws it again. Depth, unreported input and document type declarations are
 * checked on the way.
 */
#include "app/sheets/xlsx/expat_parser.h"

#include <expat.h>

namespace kavolin::xlsx {

namespace {

/// Expat's reason, as a user reads it.
QString xmlFault(XML_Error code)
{
    switch (code) {
    case XML_ERROR_NO_ELEMENTS:
        return "ไม่มีข้อมูล";
    case XML_ERROR_UNCLOSED_TOKEN:
    case XML_ERROR_PARTIAL_CHAR:
        return "มีแท็กที่เขียนไม่จบ";
    case XML_ERROR_TAG_MISMATCH:
        return "แท็กเปิดกับแท็กปิดไม่ตรงกัน";
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
        return "มีคุณสมบัติของแท็กซ้ำกัน";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
        return "มีข้อมูลเกินมาหลังจบเอกสาร";
    case XML_ERROR_UNDEFINED_ENTITY:
        return "มีชื่อแทนตัวอักษรที่ไม่รู้จัก";
    case XML_ERROR_BAD_CHAR_REF:
        return "มีรหัสตัวอักษรที่ไม่ถูกต้อง";
    case XML_ERROR_MISPLACED_XML_PI:
        return "ส่วนประกาศไม่อยู่ที่ต้นไฟล์";
    case XML_ERROR_UNKNOWN_ENCODING:
    case XML_ERROR_INCORRECT_ENCODING:
        return "ใช้การเข้ารหัสตัวอักษรที่ไม่รู้จัก";
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
        return "มีส่วนข้อความที่เขียนไม่จบ";
    default:
        return "มีเครื่องหมายที่เขียนผิดรูปแบบ";
    }
}

} // namespace

struct ExpatParser::Callbacks {
    template <auto member, typename... Arguments>
    static void call(void *data, Arguments... arguments)
    {
        auto &self = *static_cast<ExpatParser *>(data);
        // Expat may still make some calls after it is stopped, and the handler must not see them.
        if (self.m_failure)
            return;
        // Any report shows that expat is not holding one endless token, so the count starts anew.
        self.m_unreported = 0;
        try {
            member(self, arguments...);
        } catch (...) {
            self.m_failure = std::current_exception();
            // XML_FALSE ends the parse for good; it cannot be resumed.
            XML_StopParser(self.m_expat.get(), XML_FALSE);
        }
    }

    static void open(ExpatParser &self, const char *name, const char **attributes)
    {
        // Counted before the check, so the 100th nested level passes and the 101st is refused.
        refuseAbove(++self.m_depth, maxDepth);
        // The name and attributes belong to expat and last for this call only, so a handler must
        // copy what it keeps.
        self.m_handler.open({localName(name), attributes});
    }

    static void close(ExpatParser &self, const char *name)
    {
        --self.m_depth;
        self.m_handler.close(localName(name));
    }

    static void characters(ExpatParser &self, const char *text, int size)
    {
        // The text has no terminator, and one run of text may come in several calls.
        self.m_handler.characters({text, static_cast<std::size_t>(size)});
    }

    // No workbook has one, and its entities could multiply the text.
    static void refuseDoctype(ExpatParser &, const char *, const char *, const char *, int)
    {
        failAsDamaged("มีส่วนประกาศชนิดเอกสาร ซึ่งไฟล์ Excel ไม่มี");
    }
};

// A null encoding lets the document's own declaration or byte order mark decide.
ExpatParser::ExpatParser(XmlHandler &handler) : m_handler(handler), m_expat(XML_ParserCreate(nullptr), XML_ParserFree)
{
    if (!m_expat)
        throw std::bad_alloc();
    // Expat keeps this address, so the object must stay where it was built.
    XML_SetUserData(m_expat.get(), this);
    XML_SetElementHandler(m_expat.get(), Callbacks::call<Callbacks::open>, Callbacks::call<Callbacks::close>);
    XML_SetCharacterDataHandler(m_expat.get(), Callbacks::call<Callbacks::characters>);
    XML_SetStartDoctypeDeclHandler(m_expat.get(), Callbacks::call<Callbacks::refuseDoctype>);
}

ExpatParser::~ExpatParser() = default;

void ExpatParser::feed(std::string_view chunk)
{
    // Added before parsing, so a chunk that causes a report leaves 0. Comments have no callback
    // and count on: of full chunks of 65,536 bytes without a report, sixteen reach the limit and
    // the seventeenth is refused.
    m_unreported += std::ssize(chunk);
    const auto status = XML_Parse(m_expat.get(), chunk.data(), static_cast<int>(chunk.size()), chunk.empty());
    // Looked at before the status, because stopping also makes XML_Parse fail and its code would
    // hide the real reason.
    if (m_failure)
        std::rethrow_exception(m_failure);
    if (status != XML_STATUS_OK)
        failAsDamaged(xmlFault(XML_GetErrorCode(m_expat.get())));
    refuseAbove(m_unreported, maxTokenSize);
}

bool expatTakesName(std::string_view name)
{
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_ParserStruct *)> expat(XML_ParserCreate("UTF-8"),
                                                                                XML_ParserFree);
    if (!expat)
        throw std::bad_alloc();
    // Expat has no call that checks a name, so the name becomes a whole document of one empty
    // element. A prefix needs no declaration, since this kind of parser does not resolve
    // namespaces.
    const std::string element = "<" + std::string(name) + "/>";
    return XML_Parse(expat.get(), element.data(), static_cast<int>(element.size()), XML_TRUE) == XML_STATUS_OK;
}

} // namespace kavolin::xlsx
