#include "app/company/setup/setup_workbook.h"

#include "app/foundation/save_file.h"
#include "app/platform/paths.h"
#include "app/sheets/workbook_reader.h"
#include "app/sheets/workbook_writer.h"

#include <QDir>
#include <QRegularExpression>

namespace kavolin {

namespace {

struct Sheet {
    QString name;
    QStringList titles;
    CellRow sample;
    QStringList fields = {}; ///< Of the table that each column fills, where the engine's reasons name it.
};

const Sheet chartSheet{
    "ผังบัญชี",
    {"เลขที่บัญชี", "ชื่อบัญชี (ไทย)", "ชื่อบัญชี (อังกฤษ)", "ระดับ (1-5)", "บัญชีคุม", "หมวด (1-5)", "ประเภท (1=คุม,0=ย่อย)"},
    {"1112-10", "เงินฝากออมทรัพย์ กสิกรไทย", "KBank Saving", "5", "1112-00", "1", "0"},
    {"ACCNUM", "ACCNAM", "ACCNAM2", "LEVEL", "PARENT", "GROUP", "ACCTYP"}};
const Sheet bankSheet{"บัญชีธนาคาร",
                      {"รหัสย่อ (2 ตัว)", "ชื่อบัญชีธนาคาร", "สาขา", "ชื่อย่อ", "เลขที่บัญชีธนาคาร", "ผูกเลขที่บัญชี (GL)", "ยอดยกมา"},
                      {"K1", "บจก. ตัวอย่าง (กสิกรไทย)", "สาขาสีลม", "KBANK-1", "123-4-56789-0", "1112-10", 0.0},
                      {"BNKACC", "BNKNAM", "BRANCH", "SHORTNAM", "BNKNUM", "ACCNUM", "BALFWD"}};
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

struct Record {
    int row; ///< Of the sheet, from 1 as Excel counts.
    QStringList cells;
};

/// The rows below the titles that have a code.
QList<Record> recordsOf(const WorkbookReader &workbook, const Sheet &sheet)
{
    const SheetRows rows = workbook.rows(sheet.name);
    QList<Record> records;
    for (qsizetype index = 1; index < rows.size(); ++index) {
        if (!rows[index].value(0).isEmpty())
            records.append({int(index) + 1, rows[index]});
    }
    return records;
}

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
        writer.addTextRow(sheet.titles);
        writer.addRow(sheet.sample);
    }
    QDir().mkpath(parentPath(path));
    workbook.save(path);
}

SetupWorkbook readSetupWorkbook(const QString &path)
{
    const WorkbookReader file(readFile(path));
    SetupWorkbook workbook;
    for (const auto &[number, row] : recordsOf(file, chartSheet)) {
        workbook.glAccounts.append({.accnum = row[0],
                                    .accnam = row.value(1),
                                    .accnam2 = row.value(2),
                                    .level = cellOr(row, 3, "4"),
                                    .parent = row.value(4),
                                    .group = cellOr(row, 5, row[0].left(1)),
                                    .acctyp = cellOr(row, 6, "0")});
        workbook.glAccountRows.append(number);
    }
    for (const auto &[number, row] : recordsOf(file, bankSheet)) {
        workbook.bankAccounts.append({.bnkacc = row[0],
                                      .bnknam = row.value(1),
                                      .branch = row.value(2),
                                      .shortnam = row.value(3),
                                      .bnknum = row.value(4),
                                      .accnum = row.value(5),
                                      .balfwd = cellOr(row, 6, "0")});
        workbook.bankAccountRows.append(number);
    }
    workbook.customers.resize(recordsOf(file, customerSheet).size());
    workbook.suppliers.resize(recordsOf(file, supplierSheet).size());
    workbook.products.resize(recordsOf(file, productSheet).size());
    return workbook;
}

QString explainRefusal(const SetupWorkbook &workbook, const SetupRowRefusal &refusal)
{
    const bool isChart = refusal.list == SetupRowRefusal::List::Chart;
    const Sheet &sheet = isChart ? chartSheet : bankSheet;
    const int row = (isChart ? workbook.glAccountRows : workbook.bankAccountRows).value(refusal.index);
    QString reason = refusal.reason;
    static const QRegularExpression fieldName("\\b[A-Z][A-Z0-9]+\\b");
    QRegularExpressionMatchIterator found = fieldName.globalMatch(refusal.reason);
    while (found.hasNext()) {
        const QString field = found.next().captured();
        if (const qsizetype column = sheet.fields.indexOf(field); column >= 0)
            reason.replace(QRegularExpression("\\b" + field + "\\b"), "คอลัมน์ \"" + sheet.titles[column] + "\"");
    }
    const QString where = row > 0 ? QString("ชีต \"%1\" แถว %2: ").arg(sheet.name).arg(row) : QString();
    return refusal.context + where + reason;
}

} // namespace kavolin
