/*
 * Recomputes the balances of a company from its documents and compares them with what the tables
 * record. Audit walks the ledger, stock, orders, both sides of trade and the registers, and files
 * figures under the same names in two maps, recorded and expected; checkCompany then reports each
 * name whose figures differ. Checks that are not sums go straight into the list of faults. The
 * order of the walk matters, because later steps use the vouchers, goods and line values that
 * earlier ones gather.
 */
#include "tests/company_checker/company_checker.h"

#include "common/decimal.h"
#include "common/tis620.h"
#include "engine/xbase/check.h"
#include "engine/xbase/database.h"

#include <cmath>
#include <set>

namespace support {

using xbase::Row;

namespace {

// Table and field names by which the same audit code serves both sides, customers and suppliers.
// The two rows of sides must keep this order of members, as they are filled by position.
struct SideNames {
    const char *parties, *balances, *documents, *settled, *cheques, *code, *paid, *cheque, *vat;
    /// The series of ARBAL or APBAL, by RECTYP.
    std::map<std::string_view, std::string> series;
    // Sign of a document's cheque amount in BKTRN: 500 is expected as 500 on the first side and as
    // -500 on the second.
    double direction;
};

// clang-format off
const SideNames sides[] = {
    {"ARMAS", "ARBAL", "ARTRN", "ARRCPIT", "ARRCPCQ", "CUSCOD", "RCVAMT", "CHQRCV", "S",
     {{"1", "HS"}, {"3", "IV"}, {"4", "DR"}, {"5", "SR"}, {"9", "RE"}}, 1},
    {"APMAS", "APBAL", "APTRN", "APRCPIT", "APRCPCQ", "SUPCOD", "PAYAMT", "CHQPAY", "P",
     {{"1", "HP"}, {"3", "RR"}, {"4", "CP"}, {"5", "GR"}, {"9", "PS"}}, -1},
};
// clang-format on

using Name = std::initializer_list<std::string_view>;

// Ending of a period's field names, for periods 0 to 23: 0 gives "1", 11 gives "12", 12 gives
// "1NY" and 23 gives "12NY".
std::string suffixOf(int period)
{
    return std::to_string(period % 12 + 1) + (period < 12 ? "" : "NY");
}

/// Adds up each balance twice: as it is recorded, and as it follows from the documents.
class Audit {
public:
    explicit Audit(const std::filesystem::path &folder)
        : m_database(folder, xbase::Access::Read), m_periods(m_database.table("ISPRD").read(1))
    {
        // The ledger fills m_vouchers and the stock fills m_goods and m_lineValues, so both must
        // come before the orders and the sides that look things up there.
        auditLedger();
        auditStock();
        auditOrders();
        for (const SideNames &side : sides)
            auditSide(side);
        auditRegisters();
    }

    Balances recorded;
    Balances expected;
    std::vector<std::string> faults;

private:
    xbase::Scan rows(const char *table) { return m_database.table(table).rows(); }

    // Joins the parts with spaces into the key that both maps share, so a figure meets its
    // counterpart only if both callers spell the parts alike. The parts may view temporary
    // strings, which live until the call is over.
    static std::string nameOf(Name parts)
    {
        std::string name;
        for (const std::string_view part : parts)
            name.append(name.empty() ? "" : " ").append(common::tis620ToUtf8(part));
        return name;
    }

    static void add(Balances &balances, Name name, double value)
    {
        // Sums are kept as whole ten-thousandths, so that adding many amounts gathers no
        // floating-point error. An entry that returns to zero is erased, and a missing name
        // therefore means zero: 1.25 and then -1.25 leaves nothing.
        if (const auto change = std::llround(value * 10'000); change != 0) {
            const auto entry = balances.try_emplace(nameOf(name)).first;
            if ((entry->second += change) == 0)
                balances.erase(entry);
        }
    }

    void recordSeries(std::string_view owner, const Row &row, const std::string &series)
    {
        for (int period = 0; period < 24; ++period)
            add(recorded, {row.layout().tableName(), owner, series + suffixOf(period)},
                row.number(series + suffixOf(period)));
    }

    // Both ends of a period belong to it, and dates compare as text because they are written year
    // first. A day outside the 24 periods gives "?", a name such as "DEBIT?" that no table
    // records, so its amount shows up as a difference.
    std::string periodOf(std::string_view day) const
    {
        for (int period = 0; period < 24; ++period) {
            if (m_periods.text("BEG" + suffixOf(period)) <= day && day <= m_periods.text("END" + suffixOf(period)))
                return suffixOf(period);
        }
        return "?";
    }

    void requireUnique(const Row &row, const char *field)
    {
        // The table's name is part of the key, so the same number may stand in two tables.
        if (const std::string name = nameOf({row.layout().tableName(), row.text(field)}); !m_seen.insert(name).second)
            faults.push_back(name + " stands twice");
    }

    void auditLedger()
    {
        for (const Row voucher : rows("GLJNL")) {
            requireUnique(voucher, "VOUCHER");
            // Cancelled vouchers are left out, so a line that still points to one is reported as
            // having no voucher. The flag tells whether the voucher is posted.
            if (voucher.text("DOCSTAT") != "C")
                m_vouchers.emplace(voucher.text("VOUCHER"), voucher.text("TRNSTAT") != "U");
        }
        for (const Row line : rows("GLJNLIT")) {
            const auto voucher = m_vouchers.find(line.text("VOUCHER"));
            const bool isDebit = line.text("TRNTYP") == "0";
            // Nothing is ever expected under this name, so debits of 100 against credits of 90 are
            // reported as a difference of 10. This holds for unposted vouchers too, which
            // otherwise add nothing to GLBAL.
            add(recorded, {"difference of voucher", line.text("VOUCHER")}, (isDebit ? 1 : -1) * line.number("AMOUNT"));
            if (voucher == m_vouchers.end())
                faults.push_back(nameOf({"a line without a voucher:", line.text("VOUCHER")}));
            else if (voucher->second)
                add(expected,
                    {"GLBAL", std::string(line.raw("ACCNUM")).append(line.text("DEPCOD")),
                     (isDebit ? "DEBIT" : "CREDIT") + periodOf(line.text("VOUDAT"))},
                    line.number("AMOUNT"));
        }
        for (const Row row : rows("GLBAL")) {
            for (const char *series : {"DEBIT", "CREDIT"})
                recordSeries(std::string(row.raw("ACCNUM")).append(row.text("DEPCOD")), row, series);
        }
    }

    /// A figure of STLOC, which STMAS sums.
    void expectStock(const Row &row, const char *ofLocation, const char *ofProduct, double change)
    {
        add(expected, {"STLOC", row.text("STKCOD"), row.text("LOCCOD"), ofLocation}, change);
        add(expected, {"STMAS", row.text("STKCOD"), ofProduct}, change);
    }

    void auditStock()
    {
        for (const Row product : rows("STMAS")) {
            requireUnique(product, "STKCOD");
            // The types compare as text, so a blank type counts as goods along with 0 and 1. Other
            // products move no stock and are skipped in the orders.
            if (product.text("STKTYP") <= "1")
                m_goods.emplace(product.text("STKCOD"));
            for (const char *field : {"TOTBAL", "TOTVAL", "TOTREO", "TOTRES"})
                add(recorded, {"STMAS", product.text("STKCOD"), field}, product.number(field));
        }
        const auto placeOf = [](const Row &row) { return std::string(row.raw("STKCOD")).append(row.text("LOCCOD")); };
        for (const Row location : rows("STLOC")) {
            for (const char *field : {"LOCBAL", "LOCVAL", "LOCREO", "LOCRES"})
                add(recorded, {"STLOC", location.text("STKCOD"), location.text("LOCCOD"), field},
                    location.number(field));
            recordSeries(placeOf(location), location, "QTY");
            recordSeries(placeOf(location), location, "VAL");
            // Opening figures start the expected balance, to which the cards below add their
            // movements.
            expectStock(location, "LOCBAL", "TOTBAL", location.number("BEGBAL"));
            expectStock(location, "LOCVAL", "TOTVAL", location.number("BEGVAL"));
        }
        for (const Row card : rows("STCRD")) {
            // Taken before goods are told from the rest, because a document's net value covers all
            // its lines. auditDocument reads these sums.
            add(m_lineValues, {card.text("DOCNUM")}, card.number("NETVAL"));
            const char operation = card.raw("POSOPR")[0];
            const auto isIn = [operation](std::string_view codes) { return codes.find(operation) != codes.npos; };
            // Codes 0, 1, 2, 3 and 8 bring stock in and 4, 6, 7 and 9 take it out; any other code
            // gives 0. A quantity of 3 under code 6 thus counts as -3.
            const int direction = m_goods.contains(card.text("STKCOD")) ? isIn("01238") - isIn("4679") : 0;
            const std::string period = periodOf(card.text("DOCDAT"));
            expectStock(card, "LOCBAL", "TOTBAL", direction * card.number("XTRNQTY"));
            expectStock(card, "LOCVAL", "TOTVAL", direction * card.number("XTRNVAL"));
            add(expected, {"STLOC", placeOf(card), "QTY" + period}, direction * card.number("XTRNQTY"));
            add(expected, {"STLOC", placeOf(card), "VAL" + period}, direction * card.number("XTRNVAL"));
        }
    }

    void auditOrders()
    {
        for (const auto &[table, field] : {std::pair("POPR", "PONUM"), {"OESO", "SONUM"}, {"STTRN", "DOCNUM"}}) {
            for (const Row header : rows(table))
                requireUnique(header, field);
        }
        for (const Row item : rows("POPRIT")) {
            // A remaining quantity of 3 with a TFACTOR of 12 expects 36 on order.
            if (m_goods.contains(item.text("STKCOD")))
                expectStock(item, "LOCREO", "TOTREO", item.number("REMQTY") * item.number("TFACTOR"));
        }
        for (const Row item : rows("OESOIT")) {
            if (m_goods.contains(item.text("STKCOD")) && item.text("SORECTYP") == "0")
                expectStock(item, "LOCRES", "TOTRES", item.number("REMQTY") * item.number("TFACTOR"));
        }
    }

    // Follows one side from its parties to its documents. An invoice of 1,000 with a receipt of
    // 400 against it expects a party balance of 600 and a REMAMT of 600, and expects the settled
    // rows of that receipt to add up to 400.
    void auditSide(const SideNames &side)
    {
        for (const Row party : rows(side.parties)) {
            requireUnique(party, side.code);
            add(recorded, {side.parties, party.text(side.code)}, party.number("BALANCE"));
        }
        for (const Row row : rows(side.balances)) {
            add(expected, {side.parties, row.text(side.code)}, row.number("BEGBAL"));
            for (const auto &[type, series] : side.series)
                recordSeries(row.text(side.code), row, series);
        }
        for (const Row item : rows(side.settled)) {
            add(expected, {side.documents, item.text("DOCNUM"), "REMAMT"}, -item.number(side.paid));
            add(recorded, {side.settled, item.text("RCPNUM")}, item.number(side.paid));
        }
        for (const Row cheque : rows(side.cheques))
            add(recorded, {side.cheques, cheque.text("RCPNUM")}, cheque.number(side.paid));
        for (const Row document : rows(side.documents)) {
            requireUnique(document, "DOCNUM");
            // Recorded for cancelled documents as well. They expect no amount of their own, so
            // anything still open on them is reported unless settlements account for it.
            add(recorded, {side.documents, document.text("DOCNUM"), "REMAMT"}, document.number("REMAMT"));
            if (document.text("DOCSTAT") != "C")
                auditDocument(side, document);
        }
    }

    void auditDocument(const SideNames &side, const Row &document)
    {
        const std::string_view number = document.text("DOCNUM");
        const std::string_view type = document.text("RECTYP");
        const std::string_view party = document.text(side.code);
        const double amount = document.number("NETAMT");
        // Types 3 and 4 raise the party's balance and 5 and 9 lower it; for the rest, such as 1,
        // the balance stays as it is and no open amount is expected.
        const int debt = (type == "3" || type == "4") - (type == "5" || type == "9");
        add(expected, {side.parties, party}, debt * amount);
        if (const auto series = side.series.find(type); series != side.series.end())
            add(expected, {side.balances, party, series->second + periodOf(document.text("DOCDAT"))}, amount);
        // A type 9 document is spread over others, so its amount must equal its settled rows; the
        // other types that count as debt start with their full amount open.
        if (type == "9")
            add(expected, {side.settled, number}, amount);
        else if (debt != 0)
            add(expected, {side.documents, number, "REMAMT"}, amount);
        add(expected, {"ISVAT", side.vat, number}, (type == "5" ? -1 : 1) * document.number("VATAMT"));
        add(expected, {"ISTAX", number}, document.number("TAX"));
        add(expected, {side.cheques, number}, document.number(side.cheque));
        add(expected, {"BKTRN", number}, side.direction * document.number(side.cheque));

        // The key goes through nameOf because m_lineValues is filled that way. A document without
        // lines reads as 0 here, so its NETVAL must be zero too.
        if (type != "9" && m_lineValues[nameOf({number})] != std::llround(document.number("NETVAL") * 10'000))
            faults.push_back(nameOf({number, "differs from its lines"}));
        if (document.number("REMAMT") < 0 || document.flag("CMPLAPP") != (document.number("REMAMT") == 0))
            faults.push_back(nameOf({number, "is overpaid or wrongly marked as complete"}));
        // Cancelled vouchers are not in m_vouchers, so a posted document whose voucher was
        // cancelled is a fault as well.
        if (document.flag("POSTGL") && !m_vouchers.contains(number))
            faults.push_back(nameOf({number, "lacks its voucher"}));
    }

    /// Rows that were keyed by hand have no document to equal.
    void auditRegisters()
    {
        // A row that stands alone is added to both maps and cancels out. Any other row is added to
        // the recorded map alone and must be matched by what auditDocument expected.
        const auto addRow = [this](bool standsAlone, Name name, double value) {
            add(recorded, name, value);
            add(expected, name, standsAlone ? value : 0);
        };
        for (const Row row : rows("ISVAT"))
            addRow(row.flag("SELF_ADDED"), {"ISVAT", row.text("VATREC"), row.text("DOCNUM")}, row.number("VAT01"));
        for (const Row row : rows("ISTAX"))
            addRow(row.text("TAXNUM") != row.text("REFNUM"), {"ISTAX", row.text("TAXNUM")}, row.number("TAXAMT"));
        for (const Row row : rows("BKTRN"))
            addRow(row.text("VOUCHER").empty(), {"BKTRN", row.text("VOUCHER")},
                   (row.text("JNLTRNTYP") == "0" ? 1 : -1) * row.number("AMOUNT"));
    }

    // Must stay above m_periods, which is read from it: members are built in the order of their
    // declaration.
    xbase::Database m_database;
    xbase::Record m_periods;
    std::set<std::string> m_seen;
    /// Those that are not cancelled, and whether each is posted.
    std::map<std::string, bool, std::less<>> m_vouchers;
    // Codes as the tables hold them, not turned into UTF-8; std::less<> lets a string_view be
    // looked up without a copy.
    std::set<std::string, std::less<>> m_goods;
    Balances m_lineValues;
};

} // namespace

std::vector<std::string> checkCompany(const std::filesystem::path &folder)
{
    std::vector<std::string> faults = xbase::checkFolder(folder);
    // The audit reads the same tables, so it is not started on files that already failed their own
    // check.
    if (!faults.empty())
        return faults;

    Audit audit(folder);
    // Gives names that are only expected a recorded zero, so that the one loop below meets them
    // too.
    for (const auto &[name, figure] : audit.expected)
        audit.recorded.try_emplace(name);
    const auto text = [](std::int64_t figure) { return common::formatFixed(static_cast<double>(figure) / 10'000, 4); };
    for (const auto &[name, figure] : audit.recorded) {
        // The lookup may insert a zero into expected, which does no harm because the loop runs
        // over the other map.
        if (figure != audit.expected[name])
            audit.faults.push_back(name + " is " + text(figure) + ", not " + text(audit.expected[name]));
    }
    return audit.faults;
}

// Runs the whole audit but drops its faults and expected figures, and does not call checkFolder
// first.
Balances recordedBalances(const std::filesystem::path &folder)
{
    return Audit(folder).recorded;
}

} // namespace support
