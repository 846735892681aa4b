// The import side of the module workspace: a file is checked, then committed. The main window owns it, so the choices
// and the committed documents survive a page switch, while a check belongs to one page and one company.
#pragma once

#include "app/exchange/bills/bills.h"
#include "app/exchange/import/import_results.h"
#include "app/foundation/json_fwd.h"
#include "app/foundation/page_state.h"
#include "app/foundation/text_file.h"
#include "app/foundation/validation_issue.h"

#include <QPointer>

namespace kavolin {

class ImportState : public PageState {
    Q_OBJECT

public:
    /// Follows the window by itself.
    explicit ImportState(PageContext &context);

    /// The open workspace, over which the questions are asked.
    void setDialogOwner(QWidget *owner);
    /// The connected company's scan, or an empty one.
    ScanResult scan() const { return m_context.companyScan().value_or(ScanResult()); }

    // The choices: import_state.cpp.
    std::optional<DocumentBook> selectedBook(const ExpressModule &module) const;
    void chooseBook(const ExpressModule &module, const DocumentBook &book)
    {
        update(m_selectedBooks[module.key], book);
    }
    bool cutStock() const { return m_cutStock; }
    void setCutStock(bool on) { update(m_cutStock, on); }
    bool postGl() const { return m_postGl; }
    void setPostGl(bool on) { update(m_postGl, on); }
    Json importOptionsFor(const ExpressModule &module) const;

    /// None for the standard template.
    std::optional<MappingProfile> selectedProfile(const ExpressModule &module) const;
    QCoro::Task<> onProfileChosen(ExpressModule module, std::optional<MappingProfile> profile);
    void saveMappingProfile(const MappingProfile &profile);
    void deleteMappingProfile(const MappingProfile &profile);

    // The check: import_check.cpp.
    const QString &importFilePath() const { return m_check.filePath; }
    const std::optional<ImportHistoryEntry> &previousImport() const { return m_check.previousImport; }
    const QList<ValidationIssue> &importErrors() const { return m_check.errors; }
    const PreparedTotals &preparedBills() const { return m_check.prepared; }
    /// Of a CSV file that both UTF-8 and TIS-620 read sensibly, until the user chooses: a few lines in each reading.
    const QList<ReadingSample> &unsureReadings() const { return m_check.unsureReadings; }
    QCoro::Task<> pickImportFile(ExpressModule module);
    QCoro::Task<> loadAndValidateFile(ExpressModule module, QString path,
                                      std::optional<TextEncoding> encoding = std::nullopt);
    /// Checks the file again, read as the user says.
    QCoro::Task<> chooseEncoding(ExpressModule module, TextEncoding encoding);
    QCoro::Task<> revalidateWithProfile(ExpressModule module);
    QCoro::Task<> openColumnMapping(ExpressModule module);

    // The commit: import_commit.cpp.
    bool canCommit() const { return hasFolder() && m_check.errors.isEmpty() && m_check.prepared.count > 0; }
    /// Of the connected company, newest first.
    QList<CommittedDocument> committedDocs(const ExpressModule &module) const;
    /// Of the latest commit of any module.
    const QList<ImportReportRow> &reportRows() const { return m_reportRows; }
    QCoro::Task<> commitImport(ExpressModule module);
    QCoro::Task<> cancelCommittedDocument(CommittedDocument document);

    // The workbooks that the user can save: import_files.cpp.
    QCoro::Task<> chooseHiddenColumns(ExpressModule module);
    QCoro::Task<> saveSampleTemplate(ExpressModule module);
    QCoro::Task<> saveErrorWorkbook(ExpressModule module);
    QCoro::Task<> saveImportReport();

signals:
    /// A check has left its issues or its summary.
    void checked();
    /// A commit has written documents.
    void committed(const QString &moduleKey);

private:
    struct Check {
        QString filePath;
        QString fileHash;
        std::optional<TextEncoding> encoding; ///< As the user chose it.
        QList<ReadingSample> unsureReadings;
        QStringList sheetHeaders;
        std::optional<ImportHistoryEntry> previousImport;
        ImportBills bills;
        QList<ValidationIssue> errors;
        PreparedTotals prepared; ///< Of exactly these bills, in the connected company.
    };

    /// Says, after a wait, whether the check has been cleared or replaced meanwhile.
    using Outdated = std::function<bool()>;

    QWidget *dialogOwner() const;
    void chooseDefaultBooks();

    void clearCheck();
    Outdated watchCheck() const;
    std::optional<ImportHistoryEntry> earlierImportOf(const ExpressModule &module, const QString &fileHash) const;
    /// False when the user has to be asked.
    bool settleProfile(const ExpressModule &module);
    /// False when the user cancels.
    QCoro::Task<bool> askForProfile(ExpressModule module, bool dismissible);
    /// Builds the bills, and has the server and the engine look at them.
    QCoro::Task<> checkBills(ExpressModule module, Outdated outdated);

    QCoro::Task<> commitBills(ExpressModule module);
    void keepOutcome(const CommitRun &run, const CommitOutcome &outcome);
    void rememberImport(const ImportHistoryEntry &entry, bool isComplete);

    QPointer<QObject> m_dialogOwner;

    QMap<QString, std::optional<DocumentBook>> m_selectedBooks;
    QMap<QString, std::optional<MappingProfile>> m_selectedProfiles;
    bool m_cutStock = true;
    bool m_postGl = false;

    Check m_check;
    int m_checkNumber = 0;

    QMap<QString, QList<CommittedDocument>> m_committedDocs; ///< By company and module.
    qsizetype m_committedCount = 0;
    QList<ImportHistoryEntry> m_partialImports; ///< They warn like the saved history, but only until the login ends.
    QList<ImportReportRow> m_reportRows;
    QString m_reportTitle;
    QString m_reportCompany;
};

} // namespace kavolin
