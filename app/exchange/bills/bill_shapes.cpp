/*
 * Turns rows of an Excel import into the JSON that the server gets. billShapeOf gives, for a kind
 * of module, a test of whether a row holds anything to import, a builder for the bill and, where
 * bills have lines, a builder for a line. The builders gather their values through Take, which
 * reads cells by field name. What cannot be read as a value is passed on in a recognisable form
 * instead of being dropped or turned into 0.
 */
#include "app/exchange/bills/bill_shapes.h"

#include "app/foundation/json.h"

namespace kavolin::ExcelRows {

// Gives plain text for a readable cell. A formula without a result, or an error, becomes an object
// with the single key "formula" or "error", so the receiver can tell it from typed text.
Json Row::cell(QByteArrayView field) const
{
    switch (reader.unread(position, cells, field)) {
    case RowReader::Unread::uncalculated:
        return {{"formula", text(field)}};
    case RowReader::Unread::error:
        return {{"error", text(field)}};
    case RowReader::Unread::none:
        break;
    }
    return text(field);
}

namespace {

using Names = std::initializer_list<const char *>;

/// Collects values of a row under their names, in the order in which they are asked for.
class Take {
public:
    explicit Take(const Row &row) : m_row(row) {}

    // Asking for a key again replaces its value.
    Take &value(const char *key, Json value)
    {
        m_values[key] = std::move(value);
        return *this;
    }

    Take &texts(Names fields)
    {
        for (const char *field : fields)
            value(field, m_row.cell(field));
        return *this;
    }

    // Only an empty text brings in the substitute. A filled cell goes through cell, so a formula
    // or an error keeps its mark.
    Take &textOr(const char *key, const char *field, Json whenEmpty)
    {
        return value(key, m_row.text(field).isEmpty() ? std::move(whenEmpty) : m_row.cell(field));
    }

    /// A text that is no number goes as it was typed, for the server to name; as 0 it would pass unseen.
    Take &reals(Names fields)
    {
        for (const char *field : fields) {
            const auto amount = m_row.amount(field);
            value(field, amount ? Json(*amount) : m_row.cell(field));
        }
        return *this;
    }

    /// Figures that the row may hold besides its template's, as an export writes them, for the server to compare with
    /// what it reckons. An empty cell gives none.
    Take &givenFigures(Names fields)
    {
        for (const char *field : fields) {
            if (!m_row.text(field).isEmpty())
                reals({field});
        }
        return *this;
    }

    /// One that is absurdly large stays so, for the server to refuse.
    Take &integer(const char *field)
    {
        const auto amount = m_row.amount(field);
        if (!amount)
            return value(field, m_row.cell(field));
        // The clamp comes before the cast because converting a double beyond the range of qint64
        // is undefined. 1e30 becomes 10 to the 18th, and 30.7 becomes 30.
        return value(field, static_cast<qint64>(std::clamp(*amount, -1e18, 1e18)));
    }

    Take &warehouse() { return textOr("loccod", "loccod", "01"); }

    /// Says whether the amounts include VAT. Without it the server goes by the book.
    Take &vatMode() { return m_row.text("vat_mode").isEmpty() ? *this : texts({"vat_mode"}); }

    // Moves the values out, so a Take can be converted once only, as the last step of a builder.
    operator Json() { return std::move(m_values); }

private:
    // Held by reference: the row must outlive the Take.
    const Row &m_row;
    Json m_values = Json::object();
};

/// An export writes them in a document's first row.
constexpr Names documentTotals = {"netval", "vatamt", "netamt"};

const char *partnerKey(const Row &row)
{
    // Modules not listed here belong to a customer. Of the deposits, only "deposit_pay" goes to a
    // supplier.
    static const QStringList withSupplier{"purchase_bill", "purchase_order", "payment", "other_expense", "deposit_pay"};
    return withSupplier.contains(row.module.key) ? "supcod" : "cuscod";
}

bool hasText(const Row &row, Names fields)
{
    return std::ranges::any_of(fields, [&](const char *field) { return !row.text(field).isEmpty(); });
}

/// Above 0, or no number at all: such a row is one to import, and its amount an issue to name.
bool hasAmount(const Row &row, const char *field)
{
    const auto amount = row.amount(field);
    return !amount || *amount > 0;
}

bool isDeposit(const Row &row)
{
    return row.module.key.startsWith(u"deposit_");
}

/// The group's own reference, or the cell that stands for it with the row that the bill is named by.
Json reference(const Row &row, const QString &billRef)
{
    // Adding a key below needs an object, which cell gives only for a formula or an error; on
    // plain text it would throw. The bill then gets, for example, {"error": "#REF!", "bill_name":
    // "INV7"}.
    if (row.isRead("bill_ref"))
        return billRef;
    Json cell = row.cell("bill_ref");
    cell["bill_name"] = billRef.toStdString();
    return cell;
}

Json newDocumentBill(const Row &row, const QString &billRef)
{
    return Take(row)
        .value("bill_ref", reference(row, billRef))
        .texts({"docnum", "docdat", "rcvdat", "dlvdat", partnerKey(row)})
        .value("cuscod", row.cell(partnerKey(row)))
        .texts({"refnum", "youref", "slmcod", "depcod"})
        .integer("paytrm")
        .reals({"bill_disc"})
        .texts({"remark"})
        .vatMode()
        .givenFigures(documentTotals);
}

Json newDocumentLine(const Row &row)
{
    return Take(row)
        .texts({"stkcod", "stkdes"})
        .warehouse()
        .reals({"qty", "unitpr", "line_disc"})
        .givenFigures({"trnval"});
}

Json newStockAdjustBill(const Row &row, const QString &billRef)
{
    // The warehouse is asked for both here and in each line, and "01" stands in wherever the cell
    // is empty.
    return Take(row).value("bill_ref", reference(row, billRef)).texts({"docnum", "docdat", "depcod"}).warehouse();
}

Json newStockAdjustLine(const Row &row)
{
    return Take(row).texts({"stkcod", "stkdes"}).warehouse().reals({"qty", "unitpr"}).givenFigures({"trnval"});
}

Json newSettlementBill(const Row &row, const QString &billRef)
{
    return Take(row).value("bill_ref", reference(row, billRef)).texts({"docnum", "docdat", partnerKey(row), "slmcod"});
}

Json newSettlementLine(const Row &row)
{
    return Take(row).texts({"bill_docnum"}).reals({"payamt"});
}

Json newCashDocumentBill(const Row &row, const QString &billRef)
{
    return Take(row)
        .value("bill_ref", reference(row, billRef))
        .texts({"docnum", "docdat", partnerKey(row), "refnum", "slmcod", "depcod"})
        .texts({"pay_type", "bnkacc", "chqnum", "chqdat"})
        .reals({"wht_rate", "wht_amt"})
        .texts({"wht_type", "wht_desc", "remark"})
        .vatMode()
        .givenFigures(documentTotals);
}

Json newCashDocumentLine(const Row &row)
{
    // A deposit has no product, so its code is always empty and its description comes from
    // "descrp" instead of "stkdes".
    return Take(row)
        .value("stkcod", isDeposit(row) ? Json("") : row.cell("stkcod"))
        .value("stkdes", row.cell(isDeposit(row) ? "descrp" : "stkdes"))
        .reals({"amount"});
}

Json newJournalBill(const Row &row, const QString &billRef)
{
    return Take(row)
        .value("bill_ref", reference(row, billRef))
        .texts({"voucher"})
        .textOr("voudat", "voudat", row.cell("docdat"))
        .texts({"refnum", "descrp"});
}

Json newJournalLine(const Row &row)
{
    Take line(row);
    // A line without its own description takes that of the voucher.
    line.texts({"accnum", "depcod"}).textOr("descrp", "line_descrp", row.cell("descrp")).reals({"debit", "credit"});
    // When neither side holds an amount above 0, the row may give its side in "trntyp" and its
    // figure in "amount". Text that is no number counts as an amount, so the bad debit or credit
    // is what gets named.
    if (!hasAmount(row, "debit") && !hasAmount(row, "credit"))
        line.texts({"trntyp"}).reals({"amount"});
    return line;
}

Json newMasterRecord(const Row &row, const QString & /*billRef*/)
{
    Take record(row);
    for (const QString &column : row.module.templateColumns)
        record.texts({qUtf8Printable(column)});
    return record;
}

// Each row is a record of its own, so the bill's reference is not used; the parameter is there to
// fit BillShape.
Json newWithholdingRecord(const Row &row, const QString & /*billRef*/)
{
    return Take(row)
        .texts({"taxnum", "taxdat", "refnum", "refdat", "taxprd", "depcod"})
        .texts({"people", "prenam", "name", "addr", "taxid"})
        .integer("orgnum")
        .texts({"taxtyp", "taxcond", "taxdes"})
        .reals({"amount", "taxrat", "taxamt"});
}

Json newVatRecord(const Row &row, const QString & /*billRef*/)
{
    return Take(row)
        .texts({"vatrec", "vatdat", "docdat", "vatprd", "docnum", "refnum", "depcod", "prenam", "descrp", "taxid"})
        .integer("orgnum")
        .reals({"amt01", "vat01", "amtrat0"})
        .texts({"late", "remark"});
}

// A quantity or price alone does not make a row count; it needs a reference or a product code.
bool holdsItem(const Row &row)
{
    return hasText(row, {"bill_ref", "stkcod"});
}

bool holdsSettlement(const Row &row)
{
    return hasText(row, {"bill_ref", "bill_docnum"});
}

bool holdsCashItem(const Row &row)
{
    // The amount counts here, so a row with only an amount is still imported. A product code on a
    // deposit does not count, as the line builder would leave it out.
    return hasText(row, {"bill_ref"}) || hasAmount(row, "amount") || (!isDeposit(row) && hasText(row, {"stkcod"}));
}

bool holdsJournalLine(const Row &row)
{
    return hasText(row, {"bill_ref", "voucher", "accnum"});
}

// One filled template column is enough, whichever it is.
bool holdsMaster(const Row &row)
{
    return std::ranges::any_of(row.module.templateColumns,
                               [&](const QString &column) { return !row.text(column.toUtf8()).isEmpty(); });
}

bool holdsWithholding(const Row &row)
{
    return hasText(row, {"taxnum"}) || hasAmount(row, "amount");
}

bool holdsVat(const Row &row)
{
    // Either amount will do, so a row with only "amtrat0" above 0 is kept.
    return hasText(row, {"docnum"}) || hasAmount(row, "amt01") || hasAmount(row, "amtrat0");
}

} // namespace

// The last three kinds have no line builder, since one row is a whole record there; a caller must
// check for it before using it. A kind that is not listed gets an empty shape.
BillShape billShapeOf(ExpressModuleKind kind)
{
    using enum ExpressModuleKind;
    static const QMap<ExpressModuleKind, BillShape> shapes{
        {documentLines, {holdsItem, newDocumentBill, newDocumentLine}},
        {stockAdjust, {holdsItem, newStockAdjustBill, newStockAdjustLine}},
        {settlement, {holdsSettlement, newSettlementBill, newSettlementLine}},
        {p1Doc, {holdsCashItem, newCashDocumentBill, newCashDocumentLine}},
        {glJournal, {holdsJournalLine, newJournalBill, newJournalLine}},
        {master, {holdsMaster, newMasterRecord}},
        {whtTax, {holdsWithholding, newWithholdingRecord}},
        {vatBook, {holdsVat, newVatRecord}},
    };
    return shapes.value(kind);
}

} // namespace kavolin::ExcelRows
