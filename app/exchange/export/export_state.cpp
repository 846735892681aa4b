/*
 * Keeps what the user chose for an export and runs it. Opening a module clears the book and goes
 * back to the import, and a new company scan drops a book that is no longer offered, while picked
 * dates stay. exportModuleToExcel asks for the file and reports the outcome; in between,
 * exportInto fetches the table from the engine and has the workbook written in the background.
 */
#include "app/exchange/export/export_state.h"

#include "app/engine/engine_runner.h"
#include "app/exchange/export/export_workbook.h"
#include "app/exchange/export/vat_book_workbook.h"
#include "app/exchange/import/import_options.h"
#include "app/foundation/background.h"
#include "app/foundation/error.h"
#include "app/foundation/text_formats.h"
#include "app/platform/paths.h"

namespace kavolin {

ExportState::ExportState(PageContext &context) : PageState(context)
{
    connect(&context, &PageContext::moduleOpened, this, [this](const QString &key) {
        m_openModule = moduleByKey(key);
        m_exportBook.clear();
        switchToImport();
    });
    connect(&context, &PageContext::companyScanned, this, &ExportState::forgetMissingBook);
}

QDate ExportState::exportFrom() const
{
    // Worked out at each call and not stored, so the default moves along with the calendar: on 16
    // December it is 1 December.
    const QDate today = m_context.environment().today();
    return m_exportFrom.isNull() ? QDate(today.year(), today.month(), 1) : m_exportFrom;
}

QDate ExportState::exportTo() const
{
    return m_exportTo.isNull() ? m_context.environment().today() : m_exportTo;
}

QList<DocumentBook> ExportState::booksOf(const ExpressModule &module) const
{
    // The qualifier is needed to reach the free function, which this method's name would hide.
    // Before any scan an empty result stands in.
    return kavolin::booksOf(module, m_context.companyScan().value_or(ScanResult()));
}

// A prefix kept from another company would filter the export by a book that the list does not show.
void ExportState::forgetMissingBook()
{
    const auto isChosen = [this](const DocumentBook &book) { return book.prefix == m_exportBook; };
    if (m_openModule && std::ranges::none_of(booksOf(*m_openModule), isChosen))
        setExportBook({});
}

QCoro::Task<> ExportState::exportModuleToExcel(ExpressModule module)
{
    // Held until the coroutine ends, so that the state outlives the waits for the dialog, the
    // engine and the writer.
    const auto self = keepAlive();
    if (!hasFolder())
        co_return;
    const auto path = co_await m_context.dialogs().saveFile({.title = "บันทึกไฟล์ส่งออก Excel — " + module.title,
                                                             .extensions = {"xlsx"},
                                                             .fileName = "ส่งออก_" + module.title + "_Express.xlsx"});
    if (!path)
        co_return;

    // Taken only after the file is chosen, so a cancelled dialog holds nothing, and released on
    // leaving the function, after a failure too.
    const auto busy = m_context.holdBusy();
    try {
        m_context.showSavedFile(co_await exportInto(*path, module), *path);
    } catch (const std::exception &error) {
        m_context.showError(QString("ส่งออก \"%1\" ไม่สำเร็จ: %2").arg(module.title, friendlyEngineError(error)));
    }
}

QCoro::Task<QString> ExportState::exportInto(QString path, ExpressModule module)
{
    ExportRequest request{.mode = module.exportMode, .target = module.masterTable.value_or("")};
    if (module.kind != ExpressModuleKind::master) {
        request.dateFrom = formatYmd(exportFrom());
        request.dateTo = formatYmd(exportTo());
        request.prefix = m_exportBook;
    }
    // Read once before the wait, so the VAT book bears the name of the folder that its table came
    // from.
    const QString folder = dataDir();
    const QString table = co_await m_context.engine().exportData(folder, request);

    if (module.kind == ExpressModuleKind::vatBook) {
        // The dates are those of the request, not of the state, which the user may change while
        // the engine works.
        const VatExportSummary summary =
            co_await inBackground(writeVatBookWorkbook, table, path, baseName(folder), request.dateFrom, request.dateTo,
                                  m_context.environment().now());
        co_return vatExportMessage(summary, path);
    }
    const qsizetype rows = co_await inBackground(writeExportWorkbook, table, path, module.key);
    co_return QString("ส่งออก \"%1\" สำเร็จ %2 แถว บันทึกไว้ที่: %3").arg(module.title, QString::number(rows), path);
}

} // namespace kavolin
