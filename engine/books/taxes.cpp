/*
 * Keeps the VAT book in ISVAT and the withholding records in ISTAX. Rows come in two ways, keyed
 * by hand through the commit functions or drawn from a document's header by recordVat and
 * recordWithholding, and both ways end in appendVat or appendWithholding. The record functions
 * read amounts that must already stand in the header, and note there what they recorded; storing
 * the header is left to the caller. A row is taken back the way it came: the cancel functions
 * refuse a document's rows, and takeBackTaxes passes over VAT rows keyed by hand.
 */
#include "engine/books/taxes.h"

#include "engine/books/lists.h"
#include "engine/books/parties.h"
#include "engine/books/refusal.h"

#include <algorithm>

namespace books {

namespace {

/// The first letter of TAXTYP: S for tax that we file, Z for tax withheld from us.
char formLetter(const Side &side)
{
    return side.direction > 0 ? 'Z' : 'S';
}

/// Older releases have no field for the title; there it stands before the name.
void setName(Record &row, const char *field, std::string_view title, std::string_view name)
{
    // Where PRENAM exists, the name field gets the name alone. Otherwise the title is put before
    // it, unless the name already begins with it.
    const bool apart = static_cast<bool>(row.layout().field("PRENAM"));
    row.setTextCut("PRENAM", title).setTextCut(field, joined({apart || name.starts_with(title) ? "" : title, name}));
}

void appendVat(Company &company, const VatRecord &record, std::string_view type, bool keyedByHand)
{
    Record row = company.table("ISVAT").blank();
    // VATPRD is kept as the first day of the filing month, so a period of 17 March is stored as 1
    // March. Without a period it stays empty. `type` is the document's RECTYP, or empty for a row
    // keyed by hand.
    row.setText("VATREC", record.side)
        .setText("RECTYP", type)
        .setDate("VATPRD", record.period ? std::optional(firstOfMonth(*record.period)) : std::nullopt)
        .setText("LATE", record.late ? "Y" : "")
        .setDate("VATDAT", record.invoiceDate)
        .setDate("DOCDAT", record.date)
        .setText("DOCNUM", record.number)
        .setText("REFNUM", record.invoiceNumber)
        .setText("DEPCOD", listedCode(company, lists::departments, record.department))
        .setText("TAXID", record.taxId)
        .setNumber("ORGNUM", record.branch)
        .setTextCut("REMARK", record.remark)
        .setText("SELF_ADDED", keyedByHand ? "Y" : "N")
        .setText("HAD_MODIFY", "N")
        .setText("DOCSTAT", "N");
    setName(row, "DESCRP", record.title, record.name);
    setAmount(row, "AMT01", record.base);
    setAmount(row, "VAT01", record.vat);
    setAmount(row, "AMTRAT0", record.zeroRated);
    company.table("ISVAT").append(row);
}

void fillFromParty(WithholdingRecord &record, const Side &side, const Row &party)
{
    // The code is replaced by the one stored with the party, whatever spelling was typed.
    record.party = party.text(side.codeField);
    // Details already given win over the party's. Title and name are filled together, so that a
    // typed name does not get the title of another.
    if (record.name.empty()) {
        record.title = party.trimmed("PRENAM");
        record.name = party.trimmed(side.nameField);
    }
    if (record.address.empty())
        record.address = addressOf(party);
    if (record.taxId.empty())
        record.taxId = party.trimmed("TAXID");
}

void appendWithholding(Company &company, const WithholdingRecord &record)
{
    const Withholding &withholding = record.withholding;
    // Checked here because records keyed by hand and those of documents both pass through.
    if (!isOneOf(withholding.form, "S01 S02 S03 S53 Z01 Z02 Z03 Z53") || !isOneOf(withholding.condition, "1 2 3"))
        throw Refusal("BAD_TAX_TYPE", "ไม่รู้จักแบบภาษี \"{}\" หรือเงื่อนไขการหัก \"{}\"",
                      {withholding.form, withholding.condition});
    // On a base of 1,000 a tax from 0 to 1,000 passes. A base of 0 is refused even without tax.
    if (record.base <= 0 || withholding.tax < 0 || withholding.tax > record.base || withholding.rate < 0)
        throw Refusal("BAD_AMOUNT", "จำนวนเงินต้องมากกว่า 0 และภาษีหัก ณ ที่จ่ายต้องอยู่ระหว่าง 0 ถึงจำนวนเงินนั้น");

    Record row = company.table("ISTAX").blank();
    // What is not given follows the record's own date: the reference date is that day, and the
    // filing month is the month it falls in.
    row.setText("TAXNUM", record.number)
        .setText("REFNUM", record.reference)
        .setDate("TAXDAT", record.date)
        .setDate("REFDAT", record.referenceDate.value_or(record.date))
        .setDate("TAXPRD", firstOfMonth(record.period.value_or(record.date)))
        .setText("DEPCOD", listedCode(company, lists::departments, record.department))
        .setText("PEOPLE", record.party)
        .setTextCut("ADDR", record.address)
        .setText("TAXID", record.taxId)
        .setNumber("ORGNUM", record.branch)
        .setTextCut("TAXDES", withholding.description)
        .setNumber("TAXRAT", withholding.rate)
        .setText("TAXTYP", withholding.form)
        .setText("TAXCOND", withholding.condition);
    setName(row, "NAME", record.title, record.name);
    setAmount(row, "AMOUNT", record.base);
    setAmount(row, "TAXAMT", withholding.tax);
    company.sign(row);
    company.table("ISTAX").append(row);
}

const Side &sideOfForm(std::string_view form)
{
    // "Z53" gives customers, and any other first letter suppliers. The result refers to one of the
    // two constants themselves, so takeBackTaxes can compare addresses.
    return form.starts_with(formLetter(customers)) ? customers : suppliers;
}

/// A record may be filed in another month than its document's, and that month's return must not change once closed.
void requireOpenFiling(Company &company, std::optional<Date> month)
{
    // No month, or one that findPeriod does not find, passes unchecked.
    if (month && findPeriod(company, *month))
        openPeriod(company, month);
}

Refusal belongsToDocument(std::string_view number)
{
    return {"WRONG_DOC_TYPE", "รายการภาษีเลขที่ \"{}\" เป็นของเอกสารซื้อขาย ต้องยกเลิกที่เอกสารนั้น", {number}};
}

} // namespace

std::string commitVatRecord(Company &company, const VatRecord &record)
{
    if (!isOneOf(record.side, "P S"))
        throw Refusal("BAD_VALUE", "ประเภทแฟ้มภาษี \"{}\" ต้องเป็น P หรือ S", {record.side});
    // The day of the document and the month of filing can lie in different periods, so each is
    // checked.
    openPeriod(company, record.date);
    if (record.period)
        openPeriod(company, record.period);
    if (holderOfTypedNumber(company, numbering::vatRecords, record.number, false, record.side))
        throw Refusal("DUPLICATE_DOCNUM", "เลขที่ \"{}\" มีอยู่แล้วในแฟ้มภาษี (ISVAT)", {record.number});
    // The hand mark set here is what cancelVatRecord later asks for.
    appendVat(company, record, "", true);
    return record.number;
}

std::string cancelVatRecord(Company &company, std::string_view number)
{
    const Cancellation record = beginCancellation(company, {"ISVAT"}, number);
    // A row written by recordVat has "N" here and can only be taken back with its document.
    if (!record.header.flag("SELF_ADDED"))
        throw belongsToDocument(number);
    requireOpenFiling(company, record.header.date("VATPRD"));
    // The row goes entirely, whereas a cancelled document leaves its own in place with zero
    // amounts.
    company.table("ISVAT").remove(record.header);
    return record.number;
}

// `record` is a copy, because the party's details are filled into it.
std::string commitWithholdingRecord(Company &company, WithholdingRecord record)
{
    openPeriod(company, record.date);
    requireOpenFiling(company, record.period);
    if (holderOfTypedNumber(company, numbering::withholdingRecords, record.number, false, record.withholding.form))
        throw Refusal("DUPLICATE_DOCNUM", "เลขที่หนังสือรับรอง \"{}\" มีอยู่แล้วใน ISTAX", {record.number});

    // The form decides where the party is looked up: "Z53" leads to ARMAS, "S53" to APMAS. A form
    // that does not exist leads to APMAS too, and appendWithholding refuses it.
    const Side &side = sideOfForm(record.withholding.form);
    if (const auto party = findByCode(company.table(side.partyTable), side.codeField, record.party))
        fillFromParty(record, side, *party);
    // A party that is not on file is accepted as long as its name was typed.
    if (record.name.empty())
        throw Refusal("PARTY_NOT_FOUND", "ไม่ได้ระบุชื่อผู้ถูกหักภาษี และไม่พบรหัส \"{}\" ใน {}", {record.party, side.partyTable});
    appendWithholding(company, record);
    return record.number;
}

std::string cancelWithholdingRecord(Company &company, std::string_view number)
{
    const Cancellation record = beginCancellation(company, {"ISTAX", "TAXNUM", "TAXDAT"}, number);
    // No mark for rows keyed by hand is set in ISTAX, so the document is asked instead.
    // recordWithholding uses the document's number as TAXNUM and fills TAX in its header; a
    // document of that number with a TAX other than 0 therefore owns the row.
    const Table &documents = company.table(sideOfForm(record.header.text("TAXTYP")).documentTable);
    if (const auto document = documents.find({{"DOCNUM", record.number}}); document && amountOf(*document, "TAX") != 0)
        throw belongsToDocument(number);
    requireOpenFiling(company, record.header.date("TAXPRD"));
    company.table("ISTAX").remove(record.header);
    return record.number;
}

void recordVat(const Draft &draft, const Side &side, const Row &party, Record &header)
{
    // A document without VAT gets no row, and its header keeps its VAT fields as they are.
    if (amountOf(header, "VATAMT") == 0)
        return;
    const Date day = draft.heading.date;
    // A credit note lowers the month's sums: a NETVAL of 1,000 with VAT of 70 is entered as -1,000
    // and -70.
    const int sign = header.text("RECTYP") == rectyp::creditNote ? -1 : 1;
    header.setDate("VATDAT", day).setDate("VATPRD", firstOfMonth(day)).setText("SRV_VATTYP", "1");
    // On a sale the invoice number is our own; on a purchase it is the supplier's, which stands in
    // the reference. The branch is held between -1 and 99,999 before the cast, since a number too
    // large for an int has no defined result.
    appendVat(draft.company,
              {.side = side.vatRecord,
               .number = draft.number,
               .invoiceNumber = side.direction > 0 ? draft.number : draft.heading.reference,
               .date = day,
               .invoiceDate = day,
               .period = day,
               .department = draft.department,
               .title = std::string(party.trimmed("PRENAM")),
               .name = std::string(party.trimmed(side.nameField)),
               .taxId = std::string(party.trimmed("TAXID")),
               .branch = static_cast<int>(std::clamp(party.number("ORGNUM"), -1.0, 99'999.0)),
               .base = sign * amountOf(header, "NETVAL"),
               .vat = sign * amountOf(header, "VATAMT")},
              header.text("RECTYP"), false);
}

void recordWithholding(const Draft &draft, const Side &side, const Row &party, Record &header, Withholding withholding)
{
    if (withholding.tax == 0)
        return;
    // The form's first letter is then set by the side, so "S53" on a customer's document is
    // recorded as "Z53". An empty form becomes a single letter, which appendWithholding refuses.
    if (withholding.condition != "1")
        throw Refusal("BAD_TAX_TYPE", "เอกสารนี้ใช้ได้เฉพาะเงื่อนไข 1 (หัก ณ ที่จ่าย)");
    // Whatever the job calls it, tax withheld from us must never reach our own returns.
    withholding.form.replace(0, 1, 1, formLetter(side));

    const Satang base = amountOf(header, "NETVAL");
    // Works the rate out when only the tax was given: 30 on 1,000 gives 3. The test of the base
    // keeps the division from 0; such a base is refused later on.
    if (withholding.rate == 0 && base > 0)
        withholding.rate = 100 * common::toBaht(withholding.tax) / common::toBaht(base);
    if (withholding.description.empty())
        withholding.description = party.trimmed("TAXDES");
    // Number and reference are both the document's. cancelWithholdingRecord goes by the first,
    // takeBackTaxes by the second. Name, address and tax number are left empty for fillFromParty.
    WithholdingRecord record{.number = draft.number,
                             .reference = draft.number,
                             .date = draft.heading.date,
                             .department = draft.department,
                             .base = base,
                             .withholding = withholding};
    fillFromParty(record, side, party);
    appendWithholding(draft.company, record);

    // Noted only after the row was accepted. TAX is what later shows that this document has a row
    // in ISTAX.
    header.setNumber("TAXRAT", withholding.rate).setText("TAXCOND", withholding.condition);
    setAmount(header, "BEFTAX", base);
    setAmount(header, "TAX", withholding.tax);
}

void takeBackTaxes(Company &company, const Side &side, const Cancellation &document)
{
    Table &vatBook = company.table("ISVAT");
    // The side is part of the search, since a sale and a purchase may carry the same number.
    for (Record &row : vatBook.findAll({{"VATREC", side.vatRecord}, {"DOCNUM", document.number}})) {
        if (row.flag("SELF_ADDED"))
            continue;
        // Comes before the amounts are cleared, as that would change the return of the month.
        requireOpenFiling(company, row.date("VATPRD"));
        // The VAT book must account for every invoice number. Without amounts the row is in no program's sums.
        for (const char *field : {"AMT01", "VAT01", "AMT02", "VAT02", "AMTRAT0"})
            setAmount(row, field, 0);
        vatBook.update(row.setText("DOCSTAT", "C"));
    }
    if (amountOf(document.header, "TAX") == 0)
        return;
    Table &withheld = company.table("ISTAX");
    // The form has to belong to this side and the tax has to equal the header's. Only the first
    // match is removed, so a second record of the same amount stays.
    for (const Record &row : withheld.findAll({{"REFNUM", document.number}})) {
        // Records keyed by hand may name the document too; its own came first.
        if (&sideOfForm(row.text("TAXTYP")) == &side && amountOf(row, "TAXAMT") == amountOf(document.header, "TAX")) {
            withheld.remove(row);
            break;
        }
    }
}

} // namespace books
