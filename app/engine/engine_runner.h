// The one client of morvane_engine: every read and write of a company folder is one run of it.
//
// Each operation is defined beside the reader of its output. Unless it says otherwise, it throws an Error made of a
// Thai context, ": " and the engine's reply. Jobs may overlap. The caller keeps the runner alive.
#pragma once

#include "app/engine/engine_result.h"
#include "app/foundation/usage_event.h"
#include "app/platform/environment.h"

namespace kavolin {

struct CompanyInfo;
class ExchangeFile;
struct FirmTaxSummary;
struct HealthCheckResult;
struct PreparedJob;
struct RadarResult;
struct ScanResult;
struct SetupBankAccount;
struct SetupGlAccount;
struct SetupReadResult;
struct ValidationIssue;

/// The engine beside the program, else in a folder "vfp_engine" beside the working folder.
QString locateEngineExecutable(const QString &programDir);

struct ExportRequest {
    QString mode;
    QString target;
    QString dateFrom; ///< yyyymmdd; an empty value restricts nothing.
    QString dateTo;
    QString prefix; ///< Of a book; for EXPORT_BKTRN the bank account.
};

/// Fields of ISINFO and their values, in the order in which they are sent.
using SetupValues = QList<std::pair<QString, QString>>;

class EngineRunner {
public:
    EngineRunner(QString exePath, Environment environment);

    /// Called after every job that ran.
    std::function<void(const UsageEvent &)> telemetryHook;

    /// Runs the lines, each "KEY|value". A failure of the engine is a result; a failure to start it throws.
    QCoro::Task<EngineResult> runJob(QStringList lines);

    QCoro::Task<ScanResult> scanCompany(QString dataDir);
    QCoro::Task<CompanyInfo> readCompanyInfo(QString dataDir);

    QCoro::Task<HealthCheckResult> healthCheck(QString dataDir);
    QCoro::Task<RadarResult> taxAuditRadar(QString dataDir, QString periodYm);
    /// A failure is not thrown: the summary carries it.
    QCoro::Task<FirmTaxSummary> firmSummary(QString dataDir, QString periodYm, QString scope = "MONTH");
    /// A folder of the year's figures, which is removed when the caller lets go of it. `asOf` is yyyymmdd or empty.
    QCoro::Task<std::unique_ptr<ExchangeFile>> buildAuditorPack(QString dataDir, int fiscalYear, QString asOf);

    /// What the company folder has against the bills. A failure of the engine is one issue.
    QCoro::Task<QList<ValidationIssue>> preflight(QString dataDir, QString moduleKey, QList<PreparedJob> bills);
    /// One result for each job, in order. Throws before anything is written when a job cannot be built.
    QCoro::Task<QList<EngineResult>> commitBatch(QString dataDir, QString moduleKey, QList<PreparedJob> jobs);
    /// A failure of the engine is a result.
    QCoro::Task<EngineResult> revertDocument(QString dataDir, QString revertMode, QString docnum);

    /// A line of column names, then one record a line.
    QCoro::Task<QString> exportData(QString dataDir, ExportRequest request);

    QCoro::Task<SetupReadResult> readSetup(QString dataDir);
    /// An empty particular is left as it is, an empty link is cleared. Without `startYm` the periods stay.
    QCoro::Task<> applySetup(QString dataDir, SetupValues companyInfo, SetupValues accountLinks, QString startYm);
    QCoro::Task<> upsertGlAccount(QString dataDir, SetupGlAccount row);
    QCoro::Task<> upsertBankAccount(QString dataDir, SetupBankAccount row);
    /// Tries the rows as the two above would write them, one after another, and writes nothing. Throws the failure
    /// of the first row that would fail, as its own job would.
    QCoro::Task<> trySetupRows(QString dataDir, QList<SetupGlAccount> accounts, QList<SetupBankAccount> banks);

private:
    struct Job {
        QString mode;
        QString dataDir;
        QStringList lines;   ///< After MODE and DATADIR.
        QString failureText; ///< What a failure's message begins with.
    };
    enum class Output { Optional, Required };

    /// Throws unless the engine says OK.
    QCoro::Task<> run(Job job);
    /// Also names an OUTFILE after the job's lines, and gives its text; "" when an optional one is missing.
    QCoro::Task<QString> runForOutput(Job job, QString fileTag, Output output = Output::Optional);

    QString m_exePath;
    Environment m_environment;
};

} // namespace kavolin
