/*
 * Holds the values of the set-up form and runs its tasks as coroutines on the event loop, with
 * file work sent to the background and table work to the engine. A run copies the form into a
 * SetupOutcome, asks before replacing the data of a company in use, or copies a template folder
 * for a new one, and then writes the set-up. Errors travel up as exceptions to the coroutine that
 * the button started, which shows them. Each such coroutine holds the state alive, since the page
 * may close while it waits.
 */
#include "app/company/setup/company_setup_page_state.h"

#include "app/company/setup/setup_fields.h"
#include "app/company/setup/template_folder.h"
#include "app/company/setup/workbook_changes.h"
#include "app/engine/engine_runner.h"
#include "app/foundation/background.h"
#include "app/foundation/error.h"
#include "app/foundation/text_formats.h"
#include "app/platform/paths.h"

namespace kavolin {

namespace {

/// The engine's refusal speaks of the folder as a company of its own, and names a button of the other mode. Its reason,
/// the field and the codes, stays.
QString templateInUse(QString refusal)
{
    // Turns "this company already has documents" into words about the chosen template.
    refusal.replace("บริษัทนี้มีเอกสารแล้ว", "แม่แบบที่เลือกมีเอกสารอยู่แล้ว");
    refusal.replace("\"อ่านข้อมูลปัจจุบัน\"", "\"ดึงผังจากแม่แบบ\"");
    // Tested after the replacements: a refusal that named the other button now contains this one
    // and needs no further hint; one that named none gets the advice added.
    if (!refusal.contains("ดึงผังจากแม่แบบ"))
        refusal += " กรุณากด \"ดึงผังจากแม่แบบ\" ก่อน แล้วแก้เฉพาะช่องที่ต้องการ";
    return refusal + " หรือเลือกแม่แบบที่ยังไม่มีเอกสาร";
}

} // namespace

// The form starts with the default texts and account codes, and with this year as the start year.
// These loops also create the map entries to which the page's fields then hold references.
CompanySetupPageState::CompanySetupPageState(PageContext &context)
    : PageState(context), startYear(context.environment().today().year())
{
    for (const CompanyInfoField &field : companyInfoFields)
        info[field.key] = field.initialText;
    for (const AccountBinding &binding : defaultAccountBindings)
        bindings[binding.field] = binding.defaultCode;
    if (hasFolder()) {
        // The connected company serves as template and as company to set up, and a new folder goes
        // beside it.
        templateDir = companyDir = dataDir();
        targetParent = parentPath(dataDir());
    }
}

// The title is taken by value, because a coroutine's reference parameter could dangle after the
// first wait. A cancelled dialog or an empty choice leaves the field as it was.
QCoro::Task<> CompanySetupPageState::pickFolderInto(QString CompanySetupPageState::*field, QString title)
{
    const auto self = keepAlive();
    if (const auto folder = co_await m_context.dialogs().chooseFolder(title); folder && !folder->isEmpty())
        update(this->*field, *folder);
}

QCoro::Task<> CompanySetupPageState::readCurrentSetup(QString folder)
{
    const auto self = keepAlive();
    if (folder.trimmed().isEmpty())
        co_return m_context.showError("กรุณาเลือกโฟลเดอร์ Express ก่อน");

    // Set before the state turns busy, so that the button never shows the text of an earlier task.
    m_progressText = "กำลังอ่านข้อมูลบริษัทและผังบัญชี...";
    const BusyScope busy(*this);
    try {
        const SetupReadResult result = co_await m_context.engine().readSetup(folder.trimmed());
        applyReadResult(result);
        m_context.showStatus(QString("อ่านโครงสร้างสำเร็จ · ผังบัญชี %1 รายการ · ธนาคาร %2 บัญชี")
                                 .arg(formatThousands(result.glCount))
                                 .arg(result.bankCount));
    } catch (const std::exception &error) {
        m_context.showError(friendlyEngineError(error));
    }
}

void CompanySetupPageState::applyReadResult(const SetupReadResult &result)
{
    // Names from a chart read earlier must not label the codes of this one.
    m_glAccountNames.clear();
    // Keys are in upper case, so codes that differ only in case share an entry and the last name
    // wins.
    for (const GlAccountRow &account : result.glAccounts)
        m_glAccountNames[account.code.toUpper()] = account.name;
    for (const CompanyInfoField &field : companyInfoFields) {
        // A template's company details are not taken over, since the new company has its own. For
        // an existing company, an empty value leaves what the form holds.
        if (const QString &value = result.*field.value; !newCompanyMode && !value.isEmpty())
            info[field.key] = value;
    }
    // Account links are taken in both modes. An empty link keeps the code in the form, be it typed
    // or default.
    for (const AccountBinding &binding : defaultAccountBindings) {
        if (const QString code = result.accountLinks.value(binding.field); !code.isEmpty())
            bindings[binding.field] = code;
    }
    // Comes last, so that the refresh it sets off already sees the names, details and links
    // assigned above.
    update(m_readResult, result);
}

QCoro::Task<> CompanySetupPageState::saveSetupTemplate()
{
    const auto self = keepAlive();
    const auto path = co_await m_context.dialogs().saveFile(
        {"บันทึกแม่แบบ Excel เปิดบริษัทใหม่ (5 ชีต)", {"xlsx"}, "Template_CompanySetup.xlsx"});
    if (!path)
        co_return;
    try {
        co_await inBackground(writeSetupTemplate, *path);
        m_context.showStatus("สร้างแม่แบบ Excel 5 ชีตสำเร็จ: " + *path);
    } catch (const std::exception &error) {
        m_context.showError("สร้างไฟล์ Excel ไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

QCoro::Task<> CompanySetupPageState::pickSetupWorkbook()
{
    const auto self = keepAlive();
    const auto path = co_await m_context.dialogs().openFile(
        {"เลือกไฟล์ Excel ข้อมูลตั้งต้น (ผังบัญชี / ธนาคาร / ลูกค้า / ผู้ขาย / สินค้า)", {"xlsx"}});
    if (!path)
        co_return;
    try {
        const SetupWorkbook book = co_await inBackground(readSetupWorkbook, *path);
        // Reached only after a successful read: a file that fails leaves the earlier workbook and
        // its path in place, and the next run still uses that one. The path is set before the
        // update, so the page shows both together.
        m_workbookPath = *path;
        update(m_workbook, book);
        m_context.showStatus(QString("อ่านไฟล์ Excel แล้ว · ผังบัญชี %1 · ธนาคาร %2 · ลูกค้า %3 · ผู้ขาย %4 · สินค้า %5")
                                 .arg(book.glAccounts.size())
                                 .arg(book.bankAccounts.size())
                                 .arg(book.customers.size())
                                 .arg(book.suppliers.size())
                                 .arg(book.products.size()));
    } catch (const std::exception &error) {
        m_context.showError("อ่านไฟล์ Excel ไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

// Throws when a folder is missing, so a caller that gets a result has all the paths its mode
// needs. createAndApply calls this before anything is written.
QString CompanySetupPageState::targetFolder() const
{
    if (!newCompanyMode) {
        if (companyDir.trimmed().isEmpty())
            throw Error("กรุณาเลือกโฟลเดอร์บริษัท Express ที่ต้องการตั้งค่า");
        return companyDir.trimmed();
    }
    if (templateDir.trimmed().isEmpty() || targetParent.trimmed().isEmpty() || newFolderName.trimmed().isEmpty())
        throw Error("กรุณาระบุโฟลเดอร์แม่แบบ โฟลเดอร์ปลายทาง และชื่อโฟลเดอร์บริษัทใหม่ให้ครบ");
    return newCompanyFolder(targetParent.trimmed(), newFolderName.trimmed());
}

QCoro::Task<> CompanySetupPageState::createAndApply()
{
    const auto self = keepAlive();
    try {
        // The form stays open to typing, but what is written is what it held when the button was pressed.
        SetupOutcome setup{
            .thaiName = info["THINAM"].trimmed(),
            .target = targetFolder(),
            .periodStart = setupPeriods ? std::optional(QDate(startYear, startMonth, 1)) : std::nullopt,
            .workbook = m_workbook.value_or(SetupWorkbook()),
        };
        // The table sets the order and the extent: fields left empty are passed on too.
        for (const CompanyInfoField &field : companyInfoFields)
            setup.companyInfo.append({field.key, info[field.key]});
        for (const AccountBinding &binding : defaultAccountBindings)
            setup.accountLinks.append({binding.field, bindings[binding.field]});
        // Still ahead of the busy scope and of any writing, so a missing name costs nothing but
        // the message.
        if (setup.thaiName.isEmpty())
            throw Error("กรุณากรอกชื่อบริษัท (ภาษาไทย) อย่างน้อย 1 ช่อง");

        m_progressText = newCompanyMode ? "กำลังสร้างโฟลเดอร์บริษัทจากแม่แบบ..." : "กำลังเตรียมบันทึก...";
        const BusyScope busy(*this);
        if (!newCompanyMode && !co_await mayWriteOver(setup)) {
            // Also reached when the page was closed before the question could be answered.
            m_context.showStatus("ยังไม่ได้บันทึก ข้อมูลของบริษัทในโฟลเดอร์นี้ยังเหมือนเดิม");
            co_return;
        }
        co_await (newCompanyMode ? createCompany(setup) : writeSetup(setup));
        // Only a run that got through its writing is remembered; an exception above skips this.
        rememberCompany(setup);
        // The main window must see the new periods and the restore point of its own company.
        if (sameDataDir(setup.target, dataDir()))
            co_await m_context.connectDataFolder(dataDir());
        // The busy scope is still open here, so the buttons stay disabled until the dialog is
        // answered. Without a page there is no dialog, and the company is not opened.
        if (resultDialog && co_await resultDialog(setup))
            m_context.openCompany(setup.target);
    } catch (const std::exception &error) {
        m_context.showError(friendlyEngineError(error));
    }
}

QCoro::Task<> CompanySetupPageState::createCompany(SetupOutcome setup)
{
    // A run that fails gives the folder back as it found it, so that the same name can be tried again.
    const FolderBefore before = folderBefore(setup.target);
    // C++ forbids co_await inside a catch handler, so the exception is kept here and the clean-up
    // waits until after the handlers.
    std::exception_ptr failure;
    try {
        const int count = co_await inBackground(copyTemplateFolder, setup.target, templateDir.trimmed());
        m_context.showStatus(QString("สร้างโฟลเดอร์บริษัทใหม่สำเร็จ (%1 ไฟล์) กำลังตั้งค่าบัญชี...").arg(count));
        co_await writeSetup(setup);
    } catch (const Error &error) {
        // The marker is looked for in the raw message, before friendlyEngineError words it for the
        // user. Other errors pass on unchanged.
        failure = error.message().contains("|SETUP_IN_USE|")
                      ? std::make_exception_ptr(Error(templateInUse(friendlyEngineError(error))))
                      : std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Awaited before the rethrow, so the copy has been dealt with by the time the user reads
        // the error and tries again.
        co_await inBackground(discardCopy, setup.target, before);
        std::rethrow_exception(failure);
    }
}

QCoro::Task<bool> CompanySetupPageState::mayWriteOver(SetupOutcome setup)
{
    // Typed for another company, the form may hold what would replace this one's, which a mode change keeps.
    const SetupReadResult current = co_await m_context.engine().readSetup(setup.target);
    // A company without documents is written to without a question, whatever its set-up holds.
    if (!current.holdsDocuments)
        co_return true;
    // The workbook's rows too: one that was made for another company, or the template's example left in, would
    // otherwise replace this one's accounts and banks unasked.
    const QList<SetupChange> changes = setupChanges(current, setup.companyInfo, setup.accountLinks, setup.periodStart) +
                                       workbookChanges(current, setup.workbook);
    // No differences means no question. With differences and no hook the answer is no, so nothing
    // is overwritten unasked.
    co_return changes.isEmpty() || (overwriteQuestion && co_await overwriteQuestion(setup.target, changes));
}

QCoro::Task<> CompanySetupPageState::writeSetup(SetupOutcome setup)
{
    // These refer into `setup`, which is a by-value parameter and so lives in the coroutine's
    // frame across the waits.
    const auto &start = setup.periodStart;
    const auto &accounts = setup.workbook.glAccounts;
    const auto &banks = setup.workbook.bankAccounts;

    // A workbook is written whole or not at all.
    EngineRunner &engine = m_context.engine();
    // The trial covers accounts and banks in one call and precedes applySetup, so a refused row
    // stops the run before the company's details are written.
    if (!accounts.isEmpty() || !banks.isEmpty()) {
        update(m_progressText, "กำลังตรวจผังบัญชีและบัญชีธนาคารในไฟล์ Excel...");
        try {
            co_await engine.trySetupRows(setup.target, accounts, banks);
        } catch (const SetupRowRefusal &refusal) {
            // Only a refused row is explained in terms of the workbook; other errors go to the
            // caller as they are.
            throw Error(explainRefusal(setup.workbook, refusal));
        }
    }
    update(m_progressText, "กำลังบันทึกข้อมูลบริษัท ผูกบัญชี และงวดบัญชี...");
    // With the period box unticked, an empty text goes in place of the period.
    co_await engine.applySetup(setup.target, setup.companyInfo, setup.accountLinks,
                               start ? formatPeriod(start->year(), start->month()) : QString());

    // Rows go one at a time in workbook order, each awaited before the next. The text counts from
    // 1, so index 0 of 3 reads "1/3".
    for (qsizetype index = 0; index < accounts.size(); ++index) {
        update(m_progressText, QString("กำลังนำเข้าผังบัญชี %1/%2...").arg(index + 1).arg(accounts.size()));
        co_await engine.upsertGlAccount(setup.target, accounts[index]);
    }
    for (qsizetype index = 0; index < banks.size(); ++index) {
        update(m_progressText, QString("กำลังนำเข้าบัญชีธนาคาร %1/%2...").arg(index + 1).arg(banks.size()));
        co_await engine.upsertBankAccount(setup.target, banks[index]);
    }
}

void CompanySetupPageState::rememberCompany(const SetupOutcome &setup)
{
    // A folder already in the list is not added again, and its saved name stays even if the form
    // now holds another.
    const auto isTarget = [&](const SavedCompany &saved) { return sameDataDir(saved.dataDir, setup.target); };
    if (std::ranges::none_of(m_context.settings().savedCompanies, isTarget))
        m_context.applySettings(
            [&](AppSettings &settings) { settings.savedCompanies.append({setup.thaiName, setup.target}); });
}

} // namespace kavolin
