#include "app/exchange/bills/bills.h"

#include "app/exchange/bills/bill_shapes.h"
#include "app/foundation/error.h"
#include "app/foundation/json.h"
#include "app/sheets/cell_faults.h"
#include "app/sheets/excel_rows.h"

namespace kavolin::ExcelRows {

namespace {

struct Group {
    QString billRef;
    QList<qsizetype> rows;
};

QString groupKey(const Row &row, qsizetype position)
{
    // A reference that cannot be read joins no other row: the bill is its row's own.
    QString key = row.isRead("bill_ref") ? row.text("bill_ref") : QString();
    if (key.isEmpty() && row.module.kind == ExpressModuleKind::glJournal)
        key = row.text("voucher");
    // Named by the row number that Excel shows, which counts from 1 at the header.
    return key.isEmpty() ? "ROW_" + QString::number(position + 1) : key;
}

/// The used rows of each bill, wherever they stand, in the order in which the bills first appear.
QList<Group> groupRows(const ExpressModule &module, const RowReader &reader, const SheetRows &rows)
{
    const BillShape shape = billShapeOf(module.kind);
    QList<Group> groups;
    QHash<QString, qsizetype> places;
    for (qsizetype position = 1; position < rows.size(); ++position) {
        const Row row{module, reader, rows[position], position};
        if (!shape.isUsed(row))
            continue;
        const QString key = shape.newLine ? groupKey(row, position) : QString::number(position);
        if (!places.contains(key)) {
            places.insert(key, groups.size());
            groups.append({key, {}});
        }
        groups[places.value(key)].rows.append(position);
    }
    return groups;
}

/// Headings that the file's encoding could not read, whose columns would match no field.
QList<ValidationIssue> garbledHeadings(const QStringList &headings)
{
    QList<ValidationIssue> issues;
    for (qsizetype column = 0; column < headings.size(); ++column) {
        if (isGarbled(headings[column]))
            issues.append({"หัวตาราง", columnLetters(column), garbledHeading(headings[column])});
    }
    return issues;
}

/// A text file's row with a value past its last heading. A workbook keeps each cell in its column, so a note beside its
/// table stays there.
QList<ValidationIssue> fieldsPastTheHeadings(const ExpressModule &module, const RowReader &reader,
                                             const SheetCells &sheet)
{
    QList<ValidationIssue> issues;
    if (!sheet.separator)
        return issues;
    const QStringList &headings = sheet.rows.first();
    for (qsizetype position = 1; position < sheet.rows.size(); ++position) {
        const QStringList &cells = sheet.rows[position];
        if (const QString fault = pastHeadingsFault(headings, cells, sheet.separator); !fault.isEmpty())
            issues.append(
                {groupKey({module, reader, cells, position}, position), QString("แถวที่ %1").arg(position + 1), fault});
    }
    return issues;
}

} // namespace

ImportBills rowsToBills(const ExpressModule &module, const QString &path, const std::optional<MappingProfile> &profile,
                        std::optional<TextEncoding> encoding)
{
    const SheetCells sheet = readSheetCells(path, encoding);
    const SheetRows &rows = sheet.rows;
    if (rows.size() < 2)
        throw Error("ไฟล์ไม่มีรายการข้อมูล (ต้องมีอย่างน้อย 1 แถวถัดจากหัวตาราง)");

    const RowReader reader(rows.first(), profile, sheet);
    const BillShape shape = billShapeOf(module.kind);
    // Each bill is encoded at once: all of them as JSON values would take ten times the memory.
    QByteArrayList encoded;
    for (const Group &group : groupRows(module, reader, rows)) {
        Json bill = shape.newBill({module, reader, rows[group.rows.first()], group.rows.first()}, group.billRef);
        if (shape.newLine) {
            for (const qsizetype position : group.rows)
                bill["lines"].push_back(shape.newLine({module, reader, rows[position], position}));
        }
        encoded << dumpJson(bill);
    }
    QList<ValidationIssue> issues = garbledHeadings(rows.first());
    issues += fieldsPastTheHeadings(module, reader, sheet);
    return {'[' + encoded.join(',') + ']', encoded.size(), issues};
}

bool missesRequiredColumns(const ExpressModule &module, const QStringList &headers)
{
    static const QStringList sale{"docdat", "cuscod", "stkcod", "qty"};
    static const QStringList purchase{"docdat", "supcod", "stkcod", "qty"};
    static const QHash<QString, QStringList> required{
        {"sales_invoice", sale},
        {"credit_note", sale},
        {"sales_order", sale},
        {"quotation", sale},
        {"purchase_bill", purchase},
        {"purchase_order", purchase},
        {"receipt", {"docdat", "cuscod", "bill_docnum", "payamt"}},
        {"payment", {"docdat", "supcod", "bill_docnum", "payamt"}},
        {"other_expense", {"docdat", "supcod", "stkcod", "amount"}},
        {"other_income", {"docdat", "cuscod", "stkcod", "amount"}},
        {"deposit_pay", {"docdat", "supcod", "amount"}},
        {"deposit_receive", {"docdat", "cuscod", "amount"}},
        {"stock_adjust", {"docdat", "stkcod", "qty"}},
        {"gl_journal", {"voudat", "accnum"}},
        {"wht_tax", {"taxnum", "taxdat", "amount"}},
        {"vat_book", {"vatrec", "vatdat", "docnum", "amt01"}},
        {"master_customer", {"cuscod", "cusnam"}},
        {"master_supplier", {"supcod", "supnam"}},
        {"master_product", {"stkcod", "stkdes"}},
        {"gl_account", {"accnum", "accnam"}},
    };
    QStringList missing = required.value(module.key);
    for (const QString &header : headers)
        missing.removeAll(normaliseHeader(header));
    return !missing.isEmpty();
}

} // namespace kavolin::ExcelRows
