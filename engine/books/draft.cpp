/*
 * Holds the checks and bookkeeping that writing and cancelling documents have in common. For a new
 * document, beginDocument settles period, book and number, and the Draft it returns feeds
 * newHeader; checkTotals belongs before setTotals, which relies on figures that agree. A
 * cancellation starts with beginCancellation, can be narrowed by requireType and ends in
 * markCancelled.
 */
#include "engine/books/draft.h"

#include "engine/books/lists.h"
#include "engine/books/refusal.h"

#include <algorithm>
#include <cmath>

namespace books {

namespace {

Record requireBook(Company &company, std::string_view prefix, const Numbering &numbering)
{
    if (auto book = findBook(company, prefix, numbering))
        return std::move(*book);
    throw Refusal("BOOK_NOT_FOUND", "ไม่พบเล่มเอกสาร \"{}\" ประเภท {} ใน ISRUN", {prefix, numbering.bookTypes});
}

} // namespace

// The Draft refers to the company and the heading instead of copying them, so both must outlive
// it. The braces evaluate in order, so the period is checked before the book is looked for.
Draft beginDocument(Company &company, const Heading &heading, const Numbering &numbering)
{
    Draft draft{company,
                heading,
                openPeriod(company, heading.date),
                requireBook(company, heading.prefix, numbering),
                upperCased(heading.number),
                listedCode(company, lists::departments, heading.department)};

    if (draft.number.empty()) {
        const BookNumber given = bookNumber(draft.book, runningOf(draft.book), [&](std::string_view number) {
            return isTakenForBook(company, numbering, number);
        });
        // The book's counter moves on at once, before any document row exists. If a later step
        // fails, the caller's savepoint has to give the number back.
        company.table("ISRUN").update(draft.book.setText("DOCNUM", given.nextRunning));
        draft.number = given.number;
    } else if (holderOfTypedNumber(company, numbering, heading.number, heading.postsVoucher)) {
        throw Refusal("DUPLICATE_DOCNUM", "เลขที่เอกสาร \"{}\" มีอยู่แล้ว", {draft.number});
    }
    return draft;
}

// The row is returned without being added to its table. A document without lines is refused here,
// because checkTotals lets one with zero totals pass.
Record newHeader(const Draft &draft, Register home, std::size_t lineCount)
{
    if (lineCount == 0)
        throw Refusal("NO_LINES", "เอกสารไม่มีรายการ");
    Record header = draft.company.table(home.table).blank();
    header.setText(home.numberField, draft.number)
        .setDate(home.dateField, draft.heading.date)
        .setText("DEPCOD", draft.department)
        .setTextRightAligned("NXTSEQ", std::to_string(lineCount))
        .setText("POSTGL", draft.heading.postsVoucher ? "Y" : "N")
        .setText("DOCSTAT", "N");
    draft.company.sign(header);
    return header;
}

void checkTotals(const Document &document)
{
    const Totals &totals = document.totals;
    const auto require = [](bool holds, const char *what) {
        if (!holds)
            throw Refusal("TOTALS_MISMATCH", "ยอดเงินของเอกสารไม่ถูกต้อง: {}", {thai(what)});
    };
    require(document.lines.size() < 1000, "มีรายการเกิน 999 บรรทัด");

    Satang amount = 0;
    Satang netValue = 0;
    for (const ItemLine &line : document.lines) {
        require(roundedQuantity(line.quantity) > 0 && line.factor > 0, "จำนวนต้องมากกว่า 0");
        require(line.price >= 0 && line.discount >= 0 && line.value >= 0 && line.netValue >= 0, "ยอดของรายการติดลบ");
        amount += line.value;
        netValue += line.netValue;
    }
    require(amount == totals.amount && netValue == totals.netValue, "ยอดรวมไม่เท่ากับผลรวมของรายการ");

    const Satang total = totals.amount - totals.discount;
    require(totals.discount >= 0 && total >= 0, "ส่วนลดติดลบหรือมากกว่ายอดรวม");
    // After the discount, the lines come either to the value without VAT or to that with it. With
    // 10000 satang net and 700 VAT, total may be 10000 or 10700 and nothing between.
    require(totals.netValue + totals.vat == totals.netAmount && (total == totals.netValue || total == totals.netAmount),
            "ยอดสุทธิไม่เท่ากับมูลค่ารวมภาษี");
    const double exactVat = static_cast<double>(totals.netValue) * totals.vatRate / 100;
    // One satang of leeway allows for rounding: 9999 at 7% is 699.93, so 699 and 700 pass and 701
    // does not. Zero VAT passes at any rate.
    require(totals.vat == 0 || (totals.vat > 0 && std::abs(static_cast<double>(totals.vat) - exactVat) <= 1),
            "ภาษีมูลค่าเพิ่มไม่ตรงกับอัตรา");
}

void setTotals(Record &header, const Totals &totals)
{
    const Satang total = totals.amount - totals.discount;
    // Zero VAT is tested first, because net value and net amount are then equal and the next test
    // would yield 1. Otherwise 1 means that the lines include VAT, and 2 that it comes on top.
    header.setText("FLGVAT", totals.vat == 0             ? "0"
                             : total == totals.netAmount ? "1"
                                                         : "2")
        .setNumber("VATRAT", totals.vat == 0 ? 0 : totals.vatRate);
    setDiscount(header, totals.discount);
    setAmount(header, "AMOUNT", totals.amount);
    setAmount(header, "AFTDISC", total);
    setAmount(header, "TOTAL", total);
    setAmount(header, "NETVAL", totals.netValue);
    setAmount(header, "VATAMT", totals.vat);
    setAmount(header, "NETAMT", totals.netAmount);
}

Record onlyRowOf(Company &company, Register home, std::string_view number)
{
    const Table &table = company.table(home.table);
    auto row = findByCode(table, home.numberField, number);
    if (!row)
        throw Refusal("DOC_NOT_FOUND", "ไม่พบเอกสารเลขที่ \"{}\" ใน {}", {number, home.table});
    // Counts by the number as stored in the row found, not as passed in. Cancelled rows count too,
    // so sharing a number with one is enough for a refusal.
    if (table.findAll({{home.numberField, row->text(home.numberField)}}).size() > 1)
        throw Refusal("AMBIGUOUS_DOCNUM", "เลขที่ \"{}\" มีมากกว่าหนึ่งรายการใน {}", {number, home.table});
    return std::move(*row);
}

Cancellation beginCancellation(Company &company, Register home, std::string_view number)
{
    const Record header = onlyRowOf(company, home, number);
    if (isCancelled(header))
        throw Refusal("ALREADY_CANCELLED", "เอกสารเลขที่ \"{}\" ถูกยกเลิกไปแล้ว", {number});
    return {header, std::string(header.text(home.numberField)), openPeriod(company, header.date(home.dateField))};
}

void requireType(const Cancellation &document, const char *typeField, std::string_view types)
{
    if (!isOneOf(document.header.text(typeField), types))
        throw Refusal("WRONG_DOC_TYPE", "เลขที่ \"{}\" เป็นของเอกสารประเภทอื่น", {document.number});
}

void markCancelled(Company &company, Record &header)
{
    // The row stays in its table with a new status; signing it before the update stores both in
    // one write.
    company.sign(header.setText("DOCSTAT", "C"));
    company.table(header.layout().tableName()).update(header);
}

} // namespace books
