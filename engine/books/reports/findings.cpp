/*
 * Scans a company's tables for records that need attention and returns copies of them, or short
 * descriptions with a reason. Both tax-id scans go through noteIfBad, which asks faultOf for a
 * reason and adds nothing when it gets null. The search for unposted bills reads the documents
 * first and turns to the journal only if some are in doubt.
 */
#include "engine/books/reports/findings.h"

#include "common/tax_id.h"

#include <unordered_map>

namespace books {

namespace {

/// Null for an id that is in order.
const char *faultOf(std::string_view taxId)
{
    // Thirteen zeros give no digits and so pass as in order; an empty id gives an empty string and
    // goes on to the checks.
    const auto digits = taxIdDigits(taxId);
    if (!digits || common::isValidTaxId(*digits))
        return nullptr;
    // Tests the raw text, so an id of letters alone is not reported as missing but falls to the
    // shape test.
    if (taxId.empty())
        return "ไม่ได้ระบุเลขผู้เสียภาษี";
    return common::hasTaxIdShape(*digits) ? "หลักตรวจสอบไม่ถูกต้อง (mod 11)" : "ไม่ใช่ตัวเลข 13 หลัก";
}

void noteIfBad(std::vector<BadTaxId> &found, const Row &row, std::string_view code, const char *nameField)
{
    const std::string_view taxId = row.trimmed("TAXID");
    if (const char *fault = faultOf(taxId)) {
        found.push_back({row.layout().tableName(), std::string(code),
                         joined({row.trimmed("PRENAM"), row.trimmed(nameField)}), std::string(taxId), thai(fault)});
    }
}

/// A settlement is no bill, and a bill brought forward is in the ledger's opening balance.
bool needsVoucher(const Row &header)
{
    return header.text("RECTYP") != rectyp::settlement && header.trimmed("NXTSEQ") != "-1" && !isCancelled(header);
}

} // namespace

std::optional<std::string> taxIdDigits(std::string_view taxId)
{
    std::string digits(taxId);
    // Separators go before any check: "1-2345-67890-12-3" becomes "1234567890123".
    std::erase_if(digits, [](char character) { return character < '0' || character > '9'; });
    return digits == "0000000000000" ? std::nullopt : std::optional(digits);
}

std::vector<Record> negativeStock(Company &company)
{
    std::vector<Record> locations;
    for (const Row row : company.table("STLOC").rows()) {
        // Rounding first keeps a residue of floating-point sums that rounds to zero out of the
        // list.
        if (roundedQuantity(row.number("LOCBAL")) < 0)
            locations.emplace_back(row);
    }
    return locations;
}

// Express leaves POSTGL blank on documents that do have a voucher, so the journal is asked as well.
std::vector<Record> unpostedBills(Company &company, const Side &side, Days days)
{
    const Table &documents = company.table(side.documentTable);
    // A multimap, since nothing here rules out two documents with the same number; the record
    // number tells them apart.
    std::unordered_multimap<std::string, xbase::RecordNumber> doubtful;
    for (const Row header : documents.rows()) {
        if (!header.flag("POSTGL") && days.holds(header.date("DOCDAT")) && needsVoucher(header))
            doubtful.emplace(header.text("DOCNUM"), header.recordNumber());
    }
    if (doubtful.empty())
        return {};
    for (const Row voucher : company.table("GLJNL").rows()) {
        // Erasing by key clears every document of that number at once.
        if (!isCancelled(voucher))
            doubtful.erase(std::string(voucher.text("VOUCHER")));
    }

    // The hash map has no useful order, so the set puts the records back into table order.
    std::set<xbase::RecordNumber> inOrder;
    for (const auto &[number, record] : doubtful)
        inOrder.insert(record);
    std::vector<Record> bills;
    for (const xbase::RecordNumber record : inOrder)
        bills.push_back(documents.read(record));
    return bills;
}

std::vector<BadTaxId> badTaxIdsOfParties(Company &company, const Side &side)
{
    std::vector<BadTaxId> found;
    for (const Row party : company.table(side.partyTable).rows())
        noteIfBad(found, party, party.text(side.codeField), side.nameField);
    return found;
}

std::vector<BadTaxId> badTaxIdsOfWithholding(const TaxRegisters &registers, Days days)
{
    std::vector<BadTaxId> found;
    registers.forEachWithholding(days, [&](const Row &row) {
        // REFNUM stands in as the code where TAXNUM is blank.
        noteIfBad(found, row, row.text(row.text("TAXNUM").empty() ? "REFNUM" : "TAXNUM"), "NAME");
    });
    return found;
}

} // namespace books
