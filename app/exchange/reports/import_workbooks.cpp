/*
 * Writes the two report workbooks, each with a single sheet: heading first, then one row per item,
 * numbered from 1 in the order given. The text passed to the writer's constructor names the task
 * that failed if there is an error. The count is returned only after the save, and does not
 * include the heading rows.
 */
#include "app/exchange/reports/import_workbooks.h"

#include "app/foundation/text_formats.h"
#include "app/sheets/workbook_writer.h"

namespace kavolin {

qsizetype writeImportReportWorkbook(const QString &company, const QString &category, const QList<ImportReportRow> &rows,
                                    const QString &path, const QDateTime &now)
{
    WorkbookWriter workbook("Cannot save import report Excel");
    SheetWriter &sheet = workbook.addSheet("ImportReport");
    // This line and the empty one after it put the column headings in the third row and the first
    // job in the fourth.
    sheet.addRow(
        {"รายงานผลการนำเข้า Morvane", "หมวด: " + category, "บริษัท: " + company, "เวลาส่งออก: " + formatTimestamp(now)});
    sheet.addEmptyRow();
    sheet.addRow({"ลำดับ", "สถานะ", "อ้างอิงใน Excel (bill_ref)", "เลขที่เอกสารที่ได้ใน Express (DOCNUM)",
                  "รหัสลูกค้า/ผู้จำหน่าย/สินค้า", "ยอดสุทธิ", "หมายเหตุ / ข้อผิดพลาด", "เวลาบันทึก"});
    // Counted up before use, so the first row gets 1.
    for (int number = 0; const ImportReportRow &row : rows) {
        sheet.addRow({++number, row.ok ? "สำเร็จ" : "ไม่สำเร็จ", row.billRef, row.docnum, row.partyCode, row.netAmt,
                      row.message, row.importedAt});
    }
    workbook.save(path);
    return rows.size();
}

qsizetype writeErrorWorkbook(const QList<ValidationIssue> &issues, const QString &category, const QString &path)
{
    constexpr CellStyle heading{.bold = true, .color = 0xFFFFFF, .background = 0x991B1B};
    constexpr CellStyle fault{.bold = true, .color = 0x991B1B, .background = 0xFEE2E2};
    // Marks a missing reference or field with a dash, so that the cell does not look forgotten.
    const auto orDash = [](const QString &text) { return text.isEmpty() ? "-" : text; };

    WorkbookWriter workbook("Cannot save error report Excel");
    SheetWriter &sheet = workbook.addSheet("Errors");
    sheet.addRow({"ลำดับ", "อ้างอิงเอกสาร (bill_ref)", "ช่องที่ผิด (field)", "คำอธิบายข้อผิดพลาด (วิธีแก้ไข)", "หมวด"}, heading);
    for (int number = 0; const ValidationIssue &issue : issues) {
        // Only the field and its message carry the fault style; the category is the same in each
        // row.
        sheet.addRow({++number, orDash(issue.billRef), textCell(orDash(issue.field), fault),
                      textCell(issue.message, fault), category});
    }
    workbook.save(path);
    return issues.size();
}

} // namespace kavolin
