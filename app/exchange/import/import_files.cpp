// The workbooks around an import: the sample before it, the issues of its check and the report of its commit.
#include "app/engine/engine_result.h"
#include "app/exchange/import/import_state.h"
#include "app/exchange/reports/import_workbooks.h"
#include "app/exchange/templates/hidden_columns_dialog.h"
#include "app/exchange/templates/sample_template.h"
#include "app/foundation/background.h"
#include "app/foundation/error.h"
#include "app/foundation/text_formats.h"

namespace kavolin {

namespace {

// The suffix is added here, so callers pass a bare name: "errors_gl_journal_1700000000000" is
// offered as "errors_gl_journal_1700000000000.xlsx".
FileRequest workbookRequest(const QString &title, const QString &name)
{
    return {.title = title, .extensions = {"xlsx"}, .fileName = name + ".xlsx"};
}

} // namespace

// The dialog opens with the columns stored for this company folder and module, and its answer
// replaces them under the same key. saveSampleTemplate later builds that key again to read the
// list, so both must go through hiddenColumnsKey.
QCoro::Task<> ImportState::chooseHiddenColumns(ExpressModule module)
{
    const auto self = keepAlive();
    // Built before the wait, so the answer is stored for the folder that was connected when the
    // question was asked.
    const QString key = hiddenColumnsKey(dataDir(), module);
    const auto hidden =
        co_await askHiddenColumns(dialogOwner(), module, scan(), m_context.settings().hiddenColumns.value(key));
    // No answer leaves the stored list untouched. An empty list is an answer: it is stored, and
    // the status then counts 0 hidden columns.
    if (!hidden)
        co_return;
    m_context.applySettings([&](AppSettings &settings) { settings.hiddenColumns[key] = *hidden; });
    m_context.showStatus(
        QString("บันทึกการซ่อน/แสดงคอลัมน์สำหรับ \"%1\" แล้ว (ซ่อนอยู่ %2 คอลัมน์)").arg(module.title).arg(hidden->size()));
}

QCoro::Task<> ImportState::saveSampleTemplate(ExpressModule module)
{
    const auto self = keepAlive();
    const auto path = co_await m_context.dialogs().saveFile(
        workbookRequest("บันทึกไฟล์ตัวอย่าง Excel — " + module.title, "แบบฟอร์ม_" + module.title + "_Express"));
    if (!path)
        co_return;
    // Read after the file dialog has closed, so the list is the one in force when the writing
    // starts. A key that was never stored gives an empty list, which hides nothing.
    const QStringList hidden = m_context.settings().hiddenColumns.value(hiddenColumnsKey(dataDir(), module));
    try {
        co_await inBackground(writeSampleTemplate, module, *path, scan(), hidden);
        // One arg() call with all three texts fills the places in a single pass. A path such as
        // D:/a%1.xlsx therefore stays as it is, while chained calls could replace the %1 inside
        // it.
        m_context.showSavedFile(QString("บันทึกไฟล์ตัวอย่าง Excel สำหรับ \"%1\" (สีแดง=บังคับ, ซ่อน %2 ช่อง) ที่: %3")
                                    .arg(module.title, QString::number(hidden.size()), *path),
                                *path);
    } catch (const std::exception &error) {
        m_context.showError("บันทึกไฟล์ตัวอย่าง Excel ไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

QCoro::Task<> ImportState::saveErrorWorkbook(ExpressModule module)
{
    const auto self = keepAlive();
    // Copied before the dialog opens. Opening a module or changing the folder clears m_check, and
    // that can happen during the wait; the workbook still gets the issues that the user asked for.
    const QList<ValidationIssue> issues = m_check.errors;
    const qint64 now = m_context.environment().now().toMSecsSinceEpoch();
    const auto path = co_await m_context.dialogs().saveFile(
        workbookRequest("บันทึกไฟล์แจ้งจุดผิด Excel — " + module.title, QString("errors_%1_%2").arg(module.key).arg(now)));
    if (!path)
        co_return;
    try {
        const qsizetype count = co_await inBackground(writeErrorWorkbook, issues, module.title, *path);
        m_context.showSavedFile(
            QString("ส่งออกไฟล์แจ้งจุดผิด %1 รายการ (ไฮไลต์สีแดง) ที่: %2").arg(QString::number(count), *path), *path);
    } catch (const std::exception &error) {
        m_context.showError("ส่งออกไฟล์แจ้งจุดผิดไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

// Takes no module, because the rows, the title and the company were kept together from the latest
// commit, whichever module it was for.
QCoro::Task<> ImportState::saveImportReport()
{
    const auto self = keepAlive();
    // Without rows it ends before the dialog, and no message is shown.
    if (m_reportRows.isEmpty())
        co_return;
    const Environment &environment = m_context.environment();
    const auto path = co_await m_context.dialogs().saveFile(workbookRequest(
        "บันทึกรายงานผลการนำเข้า Excel", "รายงานผลการนำเข้า_" + m_reportTitle + '_' + formatYmd(environment.today())));
    if (!path)
        co_return;
    try {
        const qsizetype count = co_await inBackground(writeImportReportWorkbook, m_reportCompany, m_reportTitle,
                                                      m_reportRows, *path, environment.now());
        m_context.showSavedFile(
            QString("ส่งออกรายงานผลการนำเข้า %1 รายการเป็น Excel เรียบร้อยแล้วที่: %2").arg(QString::number(count), *path),
            *path);
    } catch (const std::exception &error) {
        m_context.showError("ส่งออกรายงานผลการนำเข้าไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

} // namespace kavolin
