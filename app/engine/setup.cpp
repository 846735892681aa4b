/*
 * Reads a company's set-up from the engine and writes changes back. parseSetupReadOutput gathers
 * the SETUP_READ lines into maps and lists, and fills the single values once all lines are in. The
 * rowJob overloads build the job of a chart or bank row; the two upserts send one such job, while
 * trySetupRows sends them all as a single trial batch and throws for the first row refused. Both
 * ways use the same job lines, so a row is tried in the form in which it is later added.
 */
#include "app/engine/setup.h"

#include "app/engine/batch.h"
#include "app/engine/engine_lines.h"
#include "app/engine/engine_result.h"
#include "app/engine/engine_runner.h"
#include "app/engine/exchange_file.h"
#include "app/foundation/error.h"

namespace kavolin {

namespace {

/// One job of the set-up's rows, before it is given its folder.
struct RowJob {
    QString mode;
    QStringList lines;
    // Opens the error message of a failed job, and becomes the context of a SetupRowRefusal.
    QString failureText;
};

RowJob rowJob(const SetupGlAccount &row)
{
    return {"SETUP_GLACC_UPSERT",
            {jobLine("ACCNUM", row.accnum), jobLine("ACCNAM", row.accnam), jobLine("ACCNAM2", row.accnam2),
             jobLine("LEVEL", row.level), jobLine("PARENT", row.parent), jobLine("GROUP", row.group),
             jobLine("ACCTYP", row.acctyp), jobLine("USEDEP", row.usedep), jobLine("USEJOB", row.usejob)},
            "เพิ่มผังบัญชี " + row.accnum + " ไม่สำเร็จ: "};
}

RowJob rowJob(const SetupBankAccount &row)
{
    return {"SETUP_BKMAS_UPSERT",
            {jobLine("BNKACC", row.bnkacc), jobLine("BNKNAM", row.bnknam), jobLine("BRANCH", row.branch),
             jobLine("SHORTNAM", row.shortnam), jobLine("BNKNUM", row.bnknum), jobLine("ACCNUM", row.accnum),
             jobLine("BALFWD", row.balfwd), jobLine("BALDAT", row.baldat)},
            "เพิ่มบัญชีธนาคาร " + row.bnkacc + " ไม่สำเร็จ: "};
}

// Splits at the first equals sign only; a text without one, or with nothing before it, is ignored.
// A repeated key keeps its last value.
void takePair(QMap<QString, QString> &values, const QString &pair)
{
    if (const qsizetype equals = pair.indexOf('='); equals > 0)
        values.insert(pair.left(equals).toUpper(), pair.mid(equals + 1).trimmed());
}

} // namespace

SetupReadResult parseSetupReadOutput(const QString &text)
{
    SetupReadResult result;
    QMap<QString, QString> info;
    QMap<QString, QString> counts;
    QMap<QString, QString> periods;
    forEachRecord(text, [&](const QStringList &fields) {
        const QString &tag = fields.first();
        if (tag == "INFO" || tag == "ACC") {
            // A value may itself hold the field separator. Joining the fields again keeps it
            // whole: "ADDR01=12" and "Floor 3" become "ADDR01=12|Floor 3".
            takePair(tag == "INFO" ? info : result.accountLinks, fields.mid(1).join('|'));
        } else if (tag == "GLROW" && fields.size() >= 5) {
            result.glAccounts.append({fields[1].trimmed(), fields[2].trimmed()});
        } else if (tag == "GLACC") {
            const QMap<QString, QString> row = keyValues(fields.mid(1));
            // The job's USEDEP and USEJOB are not read back, so both stay at their default of "N".
            result.chart.append({.accnum = row["ACCNUM"],
                                 .accnam = row["ACCNAM"],
                                 .accnam2 = row["ACCNAM2"],
                                 .level = row["LEVEL"],
                                 .parent = row["PARENT"],
                                 .group = row["GROUP"],
                                 .acctyp = row["ACCTYP"]});
        } else if (tag == "BKMAS") {
            const QMap<QString, QString> row = keyValues(fields.mid(1));
            // The opening date, baldat, is not read here and stays empty.
            result.banks.append({.bnkacc = row["BNKACC"],
                                 .bnknam = row["BNKNAM"],
                                 .branch = row["BRANCH"],
                                 .shortnam = row["SHORTNAM"],
                                 .bnknum = row["BNKNUM"],
                                 .accnum = row["ACCNUM"],
                                 .balfwd = row["BALFWD"]});
        } else if (tag == "PRD") {
            takePair(periods, fields.mid(1).join('|'));
        } else if (tag == "COUNTS") {
            // The tag itself passes through as well, but has no equals sign and so adds nothing.
            for (const QString &item : fields)
                takePair(counts, item);
        }
    });

    // Filled after the loop, so the order of the INFO, COUNTS and PRD lines does not matter.
    result.thaiName = info.value("THINAM");
    result.englishName = info.value("ENGNAM");
    result.address1 = info.value("ADDR01");
    result.address2 = info.value("ADDR02");
    result.phone = info.value("TELNUM");
    result.tradeRegistration = info.value("TRDREG");
    result.taxId = info.value("TAXID");
    // This default, like the one for the VAT rate, serves only when the key is absent. A key sent
    // with an empty value stays empty.
    result.branchNumber = info.value("ORGNUM", "0");
    result.branchName = info.value("ORGSTR");
    result.vatRate = info.value("VATRAT", "7.00");
    // A missing or unreadable count is 0.
    result.glCount = counts.value("GL").toLongLong();
    result.bankCount = counts.value("BK").toLongLong();
    result.customerCount = counts.value("AR").toLongLong();
    result.supplierCount = counts.value("AP").toLongLong();
    result.productCount = counts.value("ST").toLongLong();
    result.holdsDocuments = counts.value("DOCS") == "Y";
    result.periodStart = periods.value("BEG1");
    return result;
}

QCoro::Task<SetupReadResult> EngineRunner::readSetup(QString dataDir)
{
    co_return parseSetupReadOutput(co_await runForOutput({"SETUP_READ", dataDir, {}, "อ่านข้อมูลบริษัทไม่สำเร็จ: "}, "sr"));
}

QCoro::Task<> EngineRunner::applySetup(QString dataDir, SetupValues companyInfo, SetupValues accountLinks,
                                       QString startYm)
{
    Job job{"SETUP_APPLY", dataDir, {}, "บันทึกข้อมูลบริษัท/ผูกบัญชีไม่สำเร็จ: "};
    for (const auto &[key, value] : companyInfo) {
        // A company value left blank gets no line in the job at all.
        if (!value.trimmed().isEmpty())
            job.lines << jobLine(key.toUpper(), value.trimmed());
    }
    // Unlike the company values, a blank link is still sent, as "-", so each link given has its
    // line.
    for (const auto &[key, code] : accountLinks)
        job.lines << jobLine(key.toUpper(), code.trimmed().isEmpty() ? "-" : code.trimmed());
    // Only the length is checked: "202501" is sent, while an empty or longer text leaves START_YM
    // out.
    if (startYm.size() == 6)
        job.lines << jobLine("START_YM", startYm);
    return run(job);
}

QCoro::Task<> EngineRunner::upsertGlAccount(QString dataDir, SetupGlAccount row)
{
    RowJob job = rowJob(row);
    return run({job.mode, dataDir, std::move(job.lines), job.failureText});
}

QCoro::Task<> EngineRunner::upsertBankAccount(QString dataDir, SetupBankAccount row)
{
    RowJob job = rowJob(row);
    return run({job.mode, dataDir, std::move(job.lines), job.failureText});
}

// Puts all rows into one BATCH job marked TRIAL and reads one result for each. Accounts go in
// before banks, and that order is what leads from a result back to its row. Returns quietly when
// there are no rows or none is refused.
QCoro::Task<> EngineRunner::trySetupRows(QString dataDir, QList<SetupGlAccount> accounts, QList<SetupBankAccount> banks)
{
    QList<RowJob> jobs;
    for (const SetupGlAccount &account : accounts)
        jobs << rowJob(account);
    for (const SetupBankAccount &bank : banks)
        jobs << rowJob(bank);
    if (jobs.isEmpty())
        co_return;

    // Has to live until its text is read further down, since the engine is given its path.
    const ExchangeFile output(m_environment, "trial");
    QStringList lines{"MODE|BATCH", "DATADIR|" + dataDir, "OUTFILE|" + output.path(), "TRIAL|Y"};
    // The folder stands once at the head of the batch, so the jobs carry only their mode and
    // lines.
    for (const RowJob &job : jobs)
        lines << "JOB_START" << "MODE|" + job.mode << job.lines << "JOB_END";
    const EngineResult reply = co_await runJob(lines);
    // The batch as a whole failed, so no single row can be blamed. Refused rows are found in the
    // output below.
    if (!reply.ok)
        throw Error("ตรวจผังบัญชีและบัญชีธนาคารในไฟล์ Excel ไม่สำเร็จ: " + reply.text);
    const QList<EngineResult> results = parseBatchOutput(co_await output.textIfAny(), jobs.size());
    for (qsizetype index = 0; index < jobs.size(); ++index) {
        if (results[index].ok)
            continue;
        const bool isAccount = index < accounts.size();
        // With three accounts and two banks, index 4 is past the accounts and names bank 4 - 3 =
        // 1, counted from 0. Later refusals are not reported.
        throw SetupRowRefusal(isAccount ? SetupRowRefusal::List::Chart : SetupRowRefusal::List::Banks,
                              isAccount ? index : index - accounts.size(), jobs[index].failureText,
                              friendlyEngineError(results[index].text));
    }
}

} // namespace kavolin
