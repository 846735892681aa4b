/*
 * Turns a request of options and bills into one JSON answer of errors, prepared bills and jobs.
 * validateBills finds the module, has readOptions check the options as a whole, and then feeds the
 * bills one by one to a Check. For each bill, Check picks the book that its number belongs to,
 * runs the module's rule with it, and compares the number with those seen before. Results are
 * collected as text and joined at the end, where a single error is enough to hold back the jobs.
 */
#include "server/validation/validate.h"

#include "server/validation/json_input.h"
#include "server/validation/rules.h"

#include <cctype>
#include <unordered_map>

namespace server {

namespace {

// Tested before each bill and not within one, so the list can end up somewhat longer than this.
constexpr std::size_t maxIssues = 200'000;
// Stands where a bill's reference would be, for errors that belong to no single bill.
constexpr std::string_view noBill = "ระบบ";

Json issue(std::string_view reference, std::string_view column, std::string_view message)
{
    return {{"bill_ref", clipped(reference)}, {"field", column}, {"message", message}};
}

/// Sets what `values` says of a book.
void readBook(Options &options, const Module &module, Fields &fields)
{
    options.prefix = fields.code("prefix", module.hasBook ? Need::Required : Need::Optional);
    options.doctyp = fields.code("doctyp");
    options.rectyp = orElse(fields.choice("rectyp", "1, 3"), "3");
    options.jnltyp = orElse(fields.code("jnltyp"), "00");
    // A missing rate means 7 %, whereas a rate given as 0 leaves the book without VAT two lines
    // down.
    options.vatRate = fields.has("vat_rate") ? fields.rate("vat_rate") : 7'00;
    // Any flag other than `2`, a missing one included, means that prices include VAT. It takes
    // effect only if `vat` is on and the rate is above 0.
    const VatMode flagged = fields.code("flgvat") == "2" ? VatMode::OnTop : VatMode::Included;
    options.bookVat = fields.flag("vat", true) && options.vatRate > 0 ? flagged : VatMode::None;
}

/// The chosen book, and the company's others by whose numbers a row may be known.
struct Books {
    // Holds the user's switches and the field limits too, which the other books copy.
    Options chosen;
    std::vector<Options> others; ///< That the module keeps.
    // Prefixes of books that belong to other menus. A number from one of these is a fault, not a
    // choice of book.
    std::vector<std::string> foreign;
};

/// None when they are of the wrong shape.
std::optional<Books> readOptions(const Module &module, const nlohmann::json &values)
{
    Books books;
    Options &options = books.chosen;
    std::vector<Fault> faults;
    Fields fields(values, options.fieldLimits, faults);
    readBook(options, module, fields);
    options.userid = orElse(fields.code("userid"), "MORVANE");
    options.cutBalance = fields.flag("cut_bal", true);
    options.postLedger = fields.flag("post_gl", false);

    if (const auto limits = values.find("field_limits"); limits != values.end()) {
        // Negative, fractional and non-numeric widths make the whole request unreadable.
        if (!limits->is_object() || !std::ranges::all_of(*limits, &nlohmann::json::is_number_unsigned))
            return std::nullopt;
        for (const auto &[name, width] : limits->items()) {
            // A width of 0 sets no limit for the field.
            if (width != 0)
                options.fieldLimits[name] = width;
        }
    }
    if (const auto others = values.find("books"); others != values.end()) {
        if (!others->is_array() || !std::ranges::all_of(*others, &nlohmann::json::is_object))
            return std::nullopt;
        for (const auto &book : *others) {
            Fields bookFields(book, options.fieldLimits, faults);
            // Each further book starts as a copy of the chosen one and then has its own book
            // values read over it. The user, switches and limits therefore have to be complete
            // before this loop.
            readBook(books.others.emplace_back(options), module, bookFields);
        }
    }
    if (const auto foreign = values.find("other_books"); foreign != values.end()) {
        if (!foreign->is_array() || !std::ranges::all_of(*foreign, &nlohmann::json::is_string))
            return std::nullopt;
        for (const auto &prefix : *foreign)
            books.foreign.push_back(prefix);
    }
    // One fault anywhere in the options, or in a listed book, refuses them all. The faults
    // themselves are dropped, and the caller answers with a general message.
    return faults.empty() ? std::optional(std::move(books)) : std::nullopt;
}

/// Whether the number is one that the book gives: its prefix, then digits.
bool isNumberedIn(std::string_view number, std::string_view prefix)
{
    // Prefix `IV` matches `iv001`, but not `IVA01` or a bare `IV`. The length test comes first so
    // that the character after the prefix exists, and the cast is needed because isdigit is
    // undefined for negative values, such as bytes of Thai text may have.
    return !prefix.empty() && number.size() > prefix.size() &&
           upperCase(std::string(number.substr(0, prefix.size()))) == upperCase(std::string(prefix)) &&
           std::isdigit(static_cast<unsigned char>(number[prefix.size()]));
}

/// A JSON list that is kept as text, so that an answer of many bills never exists as a tree.
class TextList {
public:
    // The pieces of one call form one item, with a comma before all but the first item. They are
    // not escaped, so callers must pass finished JSON text.
    template <typename... Pieces>
    void add(const Pieces &...pieces)
    {
        if (m_size++ > 0)
            m_items += ',';
        ((m_items += pieces), ...);
    }

    std::size_t size() const { return m_size; }
    const std::string &items() const { return m_items; }

private:
    std::string m_items;
    std::size_t m_size = 0;
};

/// The bills of one file, checked one after the other.
class Check {
public:
    // Both are kept by reference and must outlive the Check.
    Check(const Module &module, const Books &books) : m_module(module), m_books(books) {}

    void add(const nlohmann::json &values)
    {
        std::vector<Fault> faults;
        Fields bill(values, m_books.chosen.fieldLimits, faults);
        std::string reference = m_module.hasBook ? orElse(bill.text("bill_ref"), bill.billName()) : "";
        // The number is read ahead of the rule, because it decides which book's options the rule
        // is given.
        const std::string typedNumber = m_module.hasBook ? bill.text(m_module.numberColumn) : "";
        Prepared prepared = m_module.prepare(m_module, bill, bookOf(bill, typedNumber));

        // Taken from the header, where the rule may have filled it from another column. Each rule
        // must put a string there, since converting anything else would throw.
        const std::string number = prepared.header[m_module.numberColumn];
        const std::string position = "รายการที่ " + std::to_string(++m_count);
        // An error is labelled with the bill's own reference, else its number, else its position
        // in the file, which counts from 1.
        reference = orElse(std::move(reference), orElse(number, position));
        // Can add a fault, so it has to run before the faults are written out and before the bill
        // is accepted. A bill with other faults still claims its number.
        checkUnique(bill, number, m_module.hasBook ? "บิล " + inQuotes(reference) : position);

        for (const Fault &fault : faults)
            m_errors.add(issue(reference, fault.column, fault.message).dump());
        if (faults.empty())
            addPrepared(reference, prepared);
    }

    /// Adds a last error that says so.
    bool givesUp()
    {
        if (m_errors.size() < maxIssues)
            return false;
        m_errors.add(issue(noBill, "-", "พบข้อผิดพลาดจำนวนมากจึงหยุดตรวจ กรุณาแก้ไขแล้วเลือกไฟล์ใหม่").dump());
        return true;
    }

    std::string answer() const
    {
        // One faulty bill withholds the jobs of all, while the faultless ones remain listed under
        // `prepared_bills`.
        const std::string_view jobs = m_errors.size() == 0 ? std::string_view(m_jobs.items()) : "";
        std::string text;
        text.reserve(m_errors.items().size() + m_bills.items().size() + jobs.size() + 64);
        text.append(R"({"errors":[)").append(m_errors.items());
        text.append(R"(],"prepared_bills":[)").append(m_bills.items());
        text.append(R"(],"jobs":[)").append(jobs).append("]}");
        return text;
    }

private:
    /// The book whose numbers the number is one of, the longest prefix first; the chosen one for any other number.
    const Options &bookOf(Fields &bill, const std::string &number) const
    {
        const Options *book = &m_books.chosen;
        std::string_view longest;
        if (isNumberedIn(number, book->prefix))
            longest = book->prefix;
        for (const Options &other : m_books.others) {
            // Only a strictly longer prefix takes over, so the chosen book wins a tie. With books
            // `IV` and `IV2`, the number `IV2001` fits both and goes to `IV2`.
            if (other.prefix.size() > longest.size() && isNumberedIn(number, other.prefix)) {
                book = &other;
                longest = other.prefix;
            }
        }
        for (const std::string &prefix : m_books.foreign) {
            // Foreign prefixes come last and must beat the best match among the module's own
            // books. The chosen book is still returned, so the rule can run and report the bill's
            // other faults.
            if (prefix.size() > longest.size() && isNumberedIn(number, prefix)) {
                bill.fault(m_module.numberColumn,
                           inQuotes(number) + " เป็นเลขที่ของเล่ม " + prefix +
                               " ซึ่งไม่ใช่เล่มของเมนูนี้ กรุณานำเข้าในเมนูของเล่มนั้น หรือล้างเลขที่ออกให้ Express ออกเลขให้เอง");
                return m_books.chosen;
            }
        }
        return *book;
    }

    void checkUnique(Fields &bill, const std::string &number, const std::string &owner)
    {
        if (number.empty())
            return;
        // emplace leaves an existing entry alone, so a third use of a number is also reported
        // against the first. Upper case makes `iv001` and `IV001` the same number.
        const auto [first, isNew] = m_owners.emplace(upperCase(number), owner);
        if (!isNew) {
            bill.fault(m_module.numberColumn,
                       inQuotes(number) + " ซ้ำกับ" + first->second + " ในไฟล์เดียวกัน กรุณาแก้ไม่ให้ซ้ำ หรือลบรายการที่ซ้ำออก");
        }
    }

    void addPrepared(const std::string &reference, const Prepared &prepared)
    {
        // Written once and used for both lists, so a job cannot differ from the bill shown. dump
        // escapes the reference; the module's mode goes in as it is and must need no escaping.
        const std::string members = R"("bill_ref":)" + Json(reference).dump() + R"(,"header":)" +
                                    prepared.header.dump() + R"(,"lines":)" + prepared.lines.dump();
        m_bills.add('{', members, '}');
        m_jobs.add(R"({"mode":")", m_module.mode, R"(",)", members, '}');
    }

    const Module &m_module;
    const Books &m_books;
    std::size_t m_count = 0;
    std::unordered_map<std::string, std::string> m_owners; ///< Who used a number first.
    TextList m_errors;
    TextList m_bills;
    TextList m_jobs;
};

} // namespace

Answer validateBills(std::string_view moduleKey, std::string_view request)
{
    const Module *module = findModule(moduleKey);
    if (!module)
        return refusedValidation(404, "UNKNOWN_MODULE", "เซิร์ฟเวอร์ไม่รู้จักเมนูนำเข้านี้ กรุณาอัปเดตโปรแกรมแล้วลองใหม่");

    // Text that cannot be parsed becomes an empty object, whose missing `options` then lead to the
    // refusal below.
    nlohmann::json body = parseJsonObject(request).value_or(nlohmann::json::object());
    // The reference survives the insertion of `options` on the next line because this JSON type
    // keeps its members in a std::map. With ordered_json, which uses a vector, it could dangle.
    const auto &bills = body["bills"];
    const auto books = body["options"].is_object() ? readOptions(*module, body["options"]) : std::nullopt;
    // The shape of all bills is checked before the first is looked into. An empty list passes and
    // yields three empty lists.
    if (!books || !bills.is_array() || !std::ranges::all_of(bills, &nlohmann::json::is_object)) {
        return refusedValidation(400, "BAD_REQUEST",
                                 "เซิร์ฟเวอร์อ่านข้อมูลที่ส่งมาไม่ได้ ถ้าไฟล์มีขนาดใหญ่มากกรุณาแบ่งเป็นหลายไฟล์ หรืออัปเดตโปรแกรมแล้วลองใหม่");
    }

    Check check(*module, *books);
    for (const auto &bill : bills) {
        if (check.givesUp())
            break;
        check.add(bill);
    }
    return {200, check.answer()};
}

Answer refusedValidation(int status, std::string_view code, std::string_view message)
{
    // Carries the same three lists as a normal answer, so a client can read both in the same way.
    const Json body = {{"code", code},
                       {"message", message},
                       {"errors", Json::array({issue(noBill, "-", message)})},
                       {"prepared_bills", Json::array()},
                       {"jobs", Json::array()}};
    return {status, body.dump()};
}

} // namespace server
