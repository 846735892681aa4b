/*
 * Writes the empty set-up workbook, reads a filled one into a SetupWorkbook, and puts the engine's
 * refusals into the workbook's own words. The Sheet constants serve all three, so titles, sample
 * and fields have to stay in step by column. Reading collects the faults of the chart and bank
 * sheets in one SheetReader and throws them together before any result is returned. The row
 * numbers kept beside the accounts let explainRefusal lead from an index in a list back to a row
 * in Excel.
 */
#include "app/company/setup/setup_workbook.h"

#include "app/foundation/save_file.h"
#include "app/platform/paths.h"
#include "app/sheets/cell_faults.h"
#include "app/sheets/workbook_reader.h"
#include "app/sheets/workbook_writer.h"
#include "common/tis620.h"

#include <QDir>
#include <QRegularExpression>

namespace kavolin {

namespace {

// Column n is titles[n], sample[n] and, for the chart and the banks, fields[n]. A sheet without
// fields is one whose rows are counted but not written.
struct Sheet {
    QString name;
    QStringList titles;
    CellRow sample;
    QStringList fields = {}; ///< Of the table that each column fills, where the engine's reasons name it.
    QString table = {};
};

const Sheet chartSheet{
    "ผังบัญชี",
    {"เลขที่บัญชี", "ชื่อบัญชี (ไทย)", "ชื่อบัญชี (อังกฤษ)", "ระดับ (1-5)", "บัญชีคุม", "หมวด (1-5)", "ประเภท (1=คุม,0=ย่อย)"},
    {"1112-10", "เงินฝากออมทรัพย์ กสิกรไทย", "KBank Saving", "5", "1112-00", "1", "0"},
    {"ACCNUM", "ACCNAM", "ACCNAM2", "LEVEL", "PARENT", "GROUP", "ACCTYP"},
    "GLACC"};
// The sample's GL account, 1112-10, is the sample row of the chart, so the two sheets agree with
// each other.
const Sheet bankSheet{"บัญชีธนาคาร",
                      {"รหัสย่อ (2 ตัว)", "ชื่อบัญชีธนาคาร", "สาขา", "ชื่อย่อ", "เลขที่บัญชีธนาคาร", "ผูกเลขที่บัญชี (GL)", "ยอดยกมา"},
                      {"K1", "บจก. ตัวอย่าง (กสิกรไทย)", "สาขาสีลม", "KBANK-1", "123-4-56789-0", "1112-10", 0.0},
                      {"BNKACC", "BNKNAM", "BRANCH", "SHORTNAM", "BNKNUM", "ACCNUM", "BALFWD"},
                      "BKMAS"};
const Sheet customerSheet{
    "ลูกค้า",
    {"รหัสลูกค้า", "คำนำหน้า", "ชื่อลูกค้า", "เลขผู้เสียภาษี 13 หลัก", "ที่อยู่บรรทัด 1", "ที่อยู่บรรทัด 2", "เบอร์โทร"},
    {"C0001", "บจก.", "ตัวอย่างลูกค้า จำกัด", "0105555000001", "123 ถนนสุขุมวิท", "กรุงเทพฯ 10110", "02-000-0001"}};
const Sheet supplierSheet{
    "ผู้ขาย",
    {"รหัสผู้ขาย", "คำนำหน้า", "ชื่อผู้ขาย", "เลขผู้เสียภาษี 13 หลัก", "ที่อยู่บรรทัด 1", "ที่อยู่บรรทัด 2", "เบอร์โทร"},
    {"S0001", "บจก.", "ตัวอย่างซัพพลายเออร์ จำกัด", "0105555000002", "456 ถนนพระราม 2", "กรุงเทพฯ 10150", "02-000-0002"}};
const Sheet productSheet{
    "สินค้า", {"รหัสสินค้า", "ชื่อสินค้า", "หน่วยนับ", "กลุ่มสินค้า", "ราคาขาย"}, {"P0001", "สินค้าตัวอย่าง 1", "ชิ้น", "", 100}};

// Cells may be fewer than the titles when a row ends early, which is why columns after the first
// are read with value().
struct Record {
    int row; ///< Of the sheet, from 1 as Excel counts.
    QStringList cells;
    QSet<qsizetype> unread = {}; ///< Columns whose formula has no saved result, or that hold an error value.
};

/// The rows of the sheets that are written, and the cells among them that cannot be.
class SheetReader {
public:
    explicit SheetReader(const WorkbookReader &workbook) : m_workbook(workbook) {}

    /// The rows below the titles that have a code. A formula without its result, an error value or a character that the
    /// tables lack, in a column that is written, is named.
    QList<Record> records(const Sheet &sheet)
    {
        // Index 0 is the row of titles. Index 1 is row 2 in Excel, hence the index + 1 kept in the
        // record. Rows without a code are skipped but still counted, so the later numbers stay
        // true.
        const SheetCells cells = m_workbook.cells(sheet.name);
        QList<Record> records;
        for (qsizetype index = 1; index < cells.rows.size(); ++index) {
            const QStringList &row = cells.rows[index];
            if (row.value(0).isEmpty())
                continue;
            Record &record = records.emplace_back(int(index) + 1, row);
            // Runs over the fields, not the cells, so notes that a user puts to the right of the
            // known columns raise no fault.
            for (qsizetype column = 0; column < sheet.fields.size(); ++column) {
                const bool isUncalculated = cells.uncalculated.contains({index, column});
                if (isUncalculated || cells.errors.contains({index, column})) {
                    // Marked so that amount() and wholeNumber() do not name a second fault for the
                    // same cell.
                    record.unread.insert(column);
                    name(sheet, record.row, column,
                         isUncalculated ? QString(uncalculatedFormula) : errorValueFault(row.value(column)));
                } else if (const auto outside = common::firstOutsideTis620(row.value(column).toStdString())) {
                    name(sheet, record.row, column, QString::fromStdString(common::unwritableCharacterFault(*outside)));
                }
            }
        }
        return records;
    }

    /// A plain number for the engine, "0" for an empty cell; what is no amount is named.
    QString amount(const Sheet &sheet, const Record &record, int column)
    {
        // A faulty cell is returned as typed just to let reading go on; its fault is already in
        // the list, and throwIfAny() stops the value from leaving readSetupWorkbook.
        QString typed = record.cells.value(column);
        if (typed.isEmpty())
            return "0";
        if (record.unread.contains(column))
            return typed;
        const common::TypedAmount amount = common::readTypedAmount(typed.toStdString());
        // The 'f' format keeps large values out of exponent notation, and the shortest precision
        // drops needless zeros: 1234.50 becomes "1234.5".
        if (amount.isAmount())
            return QString::number(*amount.value, 'f', QLocale::FloatingPointShortest);
        name(sheet, record.row, column, amountFault(typed, amount.problem));
        return typed;
    }

    /// A whole number within what the heading says, such as "ระดับ (1-5)"; `fallback` for an empty cell.
    QString wholeNumber(const Sheet &sheet, const Record &record, int column, const QString &fallback)
    {
        const QString typed = record.cells.value(column);
        if (typed.isEmpty() || record.unread.contains(column))
            return typed.isEmpty() ? fallback : typed;
        // The limits come from the end of the heading: "ระดับ (1-5)" gives 1 and 5, so "6" and
        // "2.5" are both named. A heading without such an ending would give 0 for both limits, so
        // changing its wording changes the check.
        static const QRegularExpression bounds("\\((\\d+)-(\\d+)\\)$");
        const QRegularExpressionMatch range = bounds.match(sheet.titles[column]);
        bool isNumber = false;
        const int number = typed.toInt(&isNumber);
        if (!isNumber || number < range.captured(1).toInt() || number > range.captured(2).toInt())
            name(sheet, record.row, column,
                 QString("\"%1\" ต้องเป็นเลขจำนวนเต็ม %2 ถึง %3").arg(typed, range.captured(1), range.captured(2)));
        return typed;
    }

    // To be called after the last amount() or wholeNumber(), since those add faults as well.
    // Throwing at the first fault would make the user correct the workbook one cell at a time.
    void throwIfAny() const
    {
        if (!m_named.isEmpty())
            throw Error(firstOfNamed(m_named));
    }

private:
    void name(const Sheet &sheet, int row, qsizetype column, const QString &problem)
    {
        m_named << rowPlace(sheet.name, row) + columnName(sheet.titles[column]) + ' ' + problem;
    }

    // Held by reference, so the workbook has to outlive the reader.
    const WorkbookReader &m_workbook;
    QStringList m_named;
};

/// The rows below the titles that have a code.
qsizetype countOf(const WorkbookReader &workbook, const Sheet &sheet)
{
    // mid(1) drops the titles and gives an empty list for a sheet without rows, so the count is
    // then 0.
    const SheetRows rows = workbook.rows(sheet.name);
    return std::ranges::count_if(rows.mid(1), [](const QStringList &row) { return !row.value(0).isEmpty(); });
}

// A row too short for the column counts as empty, and row[column] is reached only when the cell
// exists.
QString cellOr(const QStringList &row, int column, const QString &fallback)
{
    return row.value(column).isEmpty() ? fallback : row[column];
}

} // namespace

void writeSetupTemplate(const QString &path)
{
    WorkbookWriter workbook("สร้างไฟล์ Excel ไม่สำเร็จ");
    for (const Sheet &sheet : {chartSheet, bankSheet, customerSheet, supplierSheet, productSheet}) {
        SheetWriter &writer = workbook.addSheet(sheet.name);
        // The titles have to be the first row, because the reading skips exactly one. The sample
        // below them has a code and is read like any other row if the user leaves it in.
        writer.addTextRow(sheet.titles);
        writer.addRow(sheet.sample);
    }
    QDir().mkpath(parentPath(path));
    workbook.save(path);
}

SetupWorkbook readSetupWorkbook(const QString &path)
{
    const WorkbookReader file(readFile(path));
    SheetReader reader(file);
    SetupWorkbook workbook;
    // records() checks the whole sheet before this loop converts its first row, so cell faults are
    // listed ahead of faults in the levels.
    for (const Record &record : reader.records(chartSheet)) {
        const QStringList &row = record.cells;
        // row[0] exists because records() passes over rows without a code. An empty level becomes
        // "4", and an empty group takes the first character of the code, so 1112-10 falls in group
        // 1.
        workbook.glAccounts.append({.accnum = row[0],
                                    .accnam = row.value(1),
                                    .accnam2 = row.value(2),
                                    .level = reader.wholeNumber(chartSheet, record, 3, "4"),
                                    .parent = row.value(4),
                                    .group = cellOr(row, 5, row[0].left(1)),
                                    .acctyp = cellOr(row, 6, "0")});
        // Appended once for each account, so that both lists share their index; explainRefusal
        // relies on it.
        workbook.glAccountRows.append(record.row);
    }
    for (const Record &record : reader.records(bankSheet)) {
        const QStringList &row = record.cells;
        workbook.bankAccounts.append({.bnkacc = row[0],
                                      .bnknam = row.value(1),
                                      .branch = row.value(2),
                                      .shortnam = row.value(3),
                                      .bnknum = row.value(4),
                                      .accnum = row.value(5),
                                      .balfwd = reader.amount(bankSheet, record, 6)});
        workbook.bankAccountRows.append(record.row);
    }
    // Placed after both sheets, so that one error covers the chart and the banks.
    reader.throwIfAny();
    // The rows are empty structs; their number is all that is kept.
    workbook.customers.resize(countOf(file, customerSheet));
    workbook.suppliers.resize(countOf(file, supplierSheet));
    workbook.products.resize(countOf(file, productSheet));
    return workbook;
}

QString explainRefusal(const SetupWorkbook &workbook, const SetupRowRefusal &refusal)
{
    const bool isChart = refusal.list == SetupRowRefusal::List::Chart;
    const Sheet &sheet = isChart ? chartSheet : bankSheet;
    // An index outside the list gives 0, which is no row in Excel, and the place is then left out
    // below.
    const int row = (isChart ? workbook.glAccountRows : workbook.bankAccountRows).value(refusal.index);
    // A field of the sheet's own table is named by its heading, whether or not the reason puts the table in front. One
    // of another table stays as it is.
    QString reason = refusal.reason;
    for (qsizetype column = 0; column < sheet.fields.size(); ++column) {
        // The look-behind keeps a name from matching after a dot or inside a longer word: for the
        // bank sheet, BKMAS.ACCNUM and a bare ACCNUM become the heading, while GLACC.ACCNUM stays.
        // The closing word boundary keeps ACCNAM from matching the start of ACCNAM2.
        const QRegularExpression field("(?<![\\w.])(" + sheet.table + "\\.)?" + sheet.fields[column] + "\\b");
        reason.replace(field, "คอลัมน์ \"" + sheet.titles[column] + "\"");
    }
    const QString where = row > 0 ? rowPlace(sheet.name, row) : QString();
    return refusal.context + where + reason;
}

QString setupSheetName(SetupRowRefusal::List list)
{
    return (list == SetupRowRefusal::List::Chart ? chartSheet : bankSheet).name;
}

QString setupHeading(SetupRowRefusal::List list, const QString &field)
{
    const Sheet &sheet = list == SetupRowRefusal::List::Chart ? chartSheet : bankSheet;
    // An unknown field has index -1, for which value() gives back the field's own name.
    return sheet.titles.value(sheet.fields.indexOf(field), field);
}

} // namespace kavolin
