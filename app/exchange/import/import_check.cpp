// The first half of an import: from a file to its issues, or to bills that are ready to be committed.
#include "app/engine/engine_result.h"
#include "app/engine/engine_runner.h"
#include "app/exchange/bills/validation.h"
#include "app/exchange/import/import_questions.h"
#include "app/exchange/import/import_state.h"
#include "app/exchange/mapping/mapping_dialog.h"
#include "app/exchange/mapping/profiles.h"
#include "app/foundation/background.h"
#include "app/foundation/http.h"
#include "app/foundation/json.h"
#include "app/foundation/save_file.h"
#include "app/sheets/excel_rows.h"

namespace kavolin {

namespace {

// A title block above the table, as reports of other programs have, leaves its headings below row 1.
const QString nothingToImport = "ไม่พบรายการข้อมูลใต้หัวตาราง กรุณาให้หัวตาราง (ชื่อคอลัมน์) อยู่ในแถวที่ 1 "
                                "และข้อมูลอยู่ในแถวถัดลงมา แล้วเลือกไฟล์ใหม่";

/// What stopped a check, with the advice that fits it and the file.
QString checkFailure(const std::exception &error, const QString &path)
{
    const QString reason = friendlyEngineError(error);
    // A slow link arrives as an ApiError too, so it has to be tested before the general ApiError
    // branch, which would blame a faulty answer from the server.
    if (const auto *refusal = dynamic_cast<const ApiError *>(&error); refusal && refusal->isSlowLink())
        return "ตรวจสอบไฟล์ไม่สำเร็จ: " + reason; // The server's words say so, with their advice.
    if (dynamic_cast<const NetworkError *>(&error))
        return "ตรวจสอบไฟล์ไม่สำเร็จ เพราะติดต่อเซิร์ฟเวอร์ Kavolin ไม่ได้ (กรุณาตรวจสอบอินเทอร์เน็ต แล้วเลือกไฟล์ใหม่อีกครั้ง): " + reason;
    if (dynamic_cast<const ApiError *>(&error) || dynamic_cast<const RefusedAnswer *>(&error))
        return "ตรวจสอบไฟล์ไม่สำเร็จ เพราะเซิร์ฟเวอร์ Kavolin ตอบกลับผิดพลาด (กรุณาลองใหม่ภายหลัง หากยังไม่ได้ให้แจ้งทีมงาน): " + reason;
    // The advice depends on the file's ending in either case: "bills.CSV" is to be saved again as
    // CSV UTF-8, while "bills.xls" is to become .xlsx.
    if (dynamic_cast<const DamagedFileError *>(&error))
        return QString("อ่านไฟล์ Excel ไม่สำเร็จ (กรุณาเปิดไฟล์ใน Excel แล้วบันทึกใหม่เป็น %1 ก่อนนำเข้า): ")
                   .arg(path.endsWith(".csv", Qt::CaseInsensitive) ? "\"CSV UTF-8\"" : ".xlsx") +
               reason;
    if (dynamic_cast<const FileAccessError *>(&error))
        return "อ่านไฟล์ Excel ไม่สำเร็จ (กรุณาปิดไฟล์ Excel ก่อนแล้วลองใหม่): " + reason;
    return "อ่านไฟล์ Excel ไม่สำเร็จ: " + reason;
}

/// Freeing the lists of a large file would stall the window.
template <typename Value>
void freeInBackground(Value value)
{
    // The empty function takes the value over as its parameter, so the lists are let go where it
    // runs and not in the caller.
    inBackground([](Value) {}, std::move(value));
}

} // namespace

void ImportState::clearCheck()
{
    // Raising the number makes the callables that watchCheck gave out earlier report true, so a
    // check still waiting on the disk or the server drops its result.
    ++m_checkNumber;
    if (!m_check.filePath.isEmpty())
        freeInBackground(std::exchange(m_check, {}));
    emit changed();
}

// The number is copied now and compared at each call: a check that started as 4 is outdated once
// another start makes it 5, or once the page is no longer shown. The callable refers to this
// object, so the coroutines that use it also hold keepAlive().
ImportState::Outdated ImportState::watchCheck() const
{
    return [this, number = m_checkNumber] { return number != m_checkNumber || !m_context.isShown(); };
}

// The module is taken by value, as in the other coroutines here, because a reference could outlive
// its object while the coroutine waits.
QCoro::Task<> ImportState::pickImportFile(ExpressModule module)
{
    const auto self = keepAlive();
    const Outdated outdated = watchCheck();
    const auto path = co_await m_context.dialogs().openFile(
        {.title = QString("เลือกไฟล์ Excel สำหรับนำเข้า \"%1\"").arg(module.title), .extensions = {"xlsx", "xls", "csv"}});
    // The dialog may stay open for long; a file chosen after another check began, or after the
    // page was left, is ignored.
    if (path && !outdated())
        co_await loadAndValidateFile(module, *path);
}

// Reads the same file again with the encoding the user picked after loadAndValidateFile could not
// settle it. The path is passed as a copy, since the new check begins by emptying m_check.
QCoro::Task<> ImportState::chooseEncoding(ExpressModule module, TextEncoding encoding)
{
    if (!m_check.filePath.isEmpty())
        co_await loadAndValidateFile(std::move(module), m_check.filePath, encoding);
}

QCoro::Task<> ImportState::loadAndValidateFile(ExpressModule module, QString path, std::optional<TextEncoding> encoding)
{
    const auto self = keepAlive();
    auto busy = m_context.holdBusy();
    clearCheck();
    // Must follow clearCheck, which raises the number; a watch taken earlier would make this check
    // outdated from the start.
    const Outdated outdated = watchCheck();
    update(m_check.filePath, path);
    m_check.encoding = encoding;

    try {
        // The headings come first and alone, because they decide whether a mapping is needed
        // before the rows can be read as bills.
        const QStringList headers = co_await inBackground(ExcelRows::readHeaders, path, encoding);
        if (outdated())
            co_return;
        m_check.sheetHeaders = headers;

        if (!settleProfile(module)) {
            // The busy state is given up while the dialog waits for the user and taken again for
            // the check itself.
            busy.reset();
            if (!co_await askForProfile(module, false))
                co_return;
            busy = m_context.holdBusy();
        }
        co_await checkBills(module, outdated);
        if (outdated())
            co_return;
        // Issues go before the empty case, since a file whose bills all failed may have nothing
        // prepared either. Success is reported only without issues and with at least one prepared
        // bill.
        if (const qsizetype issues = m_check.errors.size())
            m_context.showError(QString("พบข้อมูลไม่ถูกต้อง %1 จุด กรุณาแก้ไขใน Excel แล้วเลือกใหม่").arg(issues));
        else if (m_check.prepared.count == 0)
            m_context.showError(nothingToImport);
        else
            m_context.showStatus(QString("ตรวจสอบครบแล้ว (รูปแบบ Excel + รหัสใน Express + งวดบัญชี + สถานะล็อกไฟล์) "
                                         "ผ่านทั้งหมด %1 รายการ — กดปุ่มสีเขียวด้านล่างเพื่อบันทึกเข้า Express")
                                     .arg(m_check.prepared.count));
    } catch (const UnsureEncodingError &unsure) {
        // The user tells which reading is right; a guess could commit the other unseen.
        if (!outdated()) {
            m_check.unsureReadings = unsure.samples;
            emit changed();
            m_context.showError(unsure.message());
        }
    } catch (const std::exception &error) {
        if (!outdated())
            m_context.showError(checkFailure(error, path));
    }
}

// Checks the loaded file again after its mapping changed. It raises the number itself instead of
// calling clearCheck, which would also drop the path, the headings and the encoding that this
// check still needs.
QCoro::Task<> ImportState::revalidateWithProfile(ExpressModule module)
{
    const auto self = keepAlive();
    if (m_check.filePath.isEmpty())
        co_return;
    ++m_checkNumber;
    const Outdated outdated = watchCheck();
    const auto profile = selectedProfile(module);
    // The totals belong to the former mapping. Emptied here, they also stay empty if the new check
    // fails.
    m_check.prepared = {};
    const auto busy = m_context.holdBusy();

    try {
        co_await checkBills(module, outdated);
        if (outdated())
            co_return;
        if (const qsizetype issues = m_check.errors.size())
            m_context.showError(QString("พบข้อมูลไม่ถูกต้อง %1 จุด กรุณาตรวจสอบการจับคู่คอลัมน์หรือแก้ไขไฟล์ Excel").arg(issues));
        else if (m_check.prepared.count == 0)
            m_context.showError(nothingToImport);
        else
            m_context.showStatus(
                QString("จับคู่คอลัมน์ด้วยโปรไฟล์ \"%1\" ผ่านครบ %2 รายการ!")
                    .arg(profile ? profile->name : "มาตรฐาน", QString::number(m_check.prepared.count)));
    } catch (const std::exception &error) {
        if (!outdated())
            m_context.showError("อ่านไฟล์ด้วยโปรไฟล์จับคู่คอลัมน์ไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

QCoro::Task<> ImportState::openColumnMapping(ExpressModule module)
{
    const auto self = keepAlive();
    if (m_check.sheetHeaders.isEmpty()) {
        if (!co_await offerFileToMap(dialogOwner()))
            co_return;
        // Picking and checking a file can outlast the window that asked for it. The QPointer turns
        // null when that window is destroyed, and the comparison below also catches a new owner,
        // so the mapping dialog does not open over the wrong one.
        const QPointer workspace = m_dialogOwner;
        co_await pickImportFile(module);
        if (m_check.sheetHeaders.isEmpty() || !workspace || workspace != m_dialogOwner)
            co_return;
    }
    if (co_await askForProfile(module, true))
        co_await revalidateWithProfile(module);
}

// File content, module and company must all match, so the same file may go into another company
// without a match. Partial imports are searched before the saved history, and both lists have the
// newest entry first.
std::optional<ImportHistoryEntry> ImportState::earlierImportOf(const ExpressModule &module,
                                                               const QString &fileHash) const
{
    for (const ImportHistoryEntry &entry : m_partialImports + m_context.settings().importHistory) {
        if (entry.fileHash == fileHash && entry.moduleId == module.key && sameDataDir(entry.dataDir, dataDir()))
            return entry;
    }
    return std::nullopt;
}

// True means that the check can go on: a profile is already chosen, the headings suffice without
// one, or a saved profile fits. False leaves the choice to askForProfile.
bool ImportState::settleProfile(const ExpressModule &module)
{
    if (selectedProfile(module) || !ExcelRows::missesRequiredColumns(module, m_check.sheetHeaders))
        return true;
    update(m_selectedProfiles[module.key],
           profileFitting(m_context.settings().mappingProfiles, module.key, m_check.sheetHeaders));
    return selectedProfile(module).has_value();
}

QCoro::Task<bool> ImportState::askForProfile(ExpressModule module, bool dismissible)
{
    const Outdated outdated = watchCheck();
    const auto result = co_await askColumnMapping(dialogOwner(), {.module = module,
                                                                  .headers = m_check.sheetHeaders,
                                                                  .profile = selectedProfile(module),
                                                                  .scan = scan(),
                                                                  .now = m_context.environment().now(),
                                                                  .dismissible = dismissible});
    if (!result || outdated())
        co_return false;
    update(m_selectedProfiles[module.key], result->profile);
    // The mapping is in use from here on either way; saving it as a profile is the user's separate
    // choice.
    if (result->save)
        saveMappingProfile(result->profile);
    co_return true;
}

// The caller hands in its own watch, so that both judge by the same check number. Results reach
// m_check only at the end; errors thrown on the way are left to the caller.
QCoro::Task<> ImportState::checkBills(ExpressModule module, Outdated outdated)
{
    // A re-check takes the digest too: the file may have been edited, or its first check may have stopped short.
    const QString path = m_check.filePath;
    const QString digest = co_await inBackground(sha256OfFile, path);
    const ImportBills bills =
        co_await inBackground(ExcelRows::rowsToBills, module, path, selectedProfile(module), m_check.encoding);
    if (outdated())
        co_return;
    Validation validation =
        co_await validateBills(m_context.api().shared_from_this(), module.key, bills, importOptionsFor(module));
    // A check has no use for the jobs: commitBills validates again and writes the jobs of that
    // later answer.
    freeInBackground(std::move(validation.jobs));
    // The engine is asked only about bills that the server prepared, and its issues join the
    // server's in one list.
    if (!outdated() && !validation.preparedBills.isEmpty())
        validation.errors += co_await m_context.engine().preflight(dataDir(), module.key, validation.preparedBills);
    const PreparedTotals prepared = co_await inBackground(totalsOf, std::move(validation.preparedBills));

    // There is no wait inside this block, so digest, bills, totals and errors change together and
    // listeners see one consistent check.
    if (!outdated()) {
        m_check.fileHash = digest;
        m_check.previousImport = earlierImportOf(module, digest);
        m_check.bills = bills;
        m_check.prepared = prepared;
        // The swap leaves the previous errors in the local list, which is freed below. For an
        // outdated check the same line frees its own errors.
        m_check.errors.swap(validation.errors);
        emit changed();
        emit checked();
    }
    freeInBackground(std::move(validation.errors));
}

} // namespace kavolin
