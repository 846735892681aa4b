// The set-up page: opens a new company from a template folder, or sets up one that exists.
#pragma once

#include "app/company/setup/setup_fields.h"
#include "app/company/setup/setup_workbook.h"
#include "app/foundation/page_state.h"

namespace kavolin {

/// What one set-up has written.
struct SetupOutcome {
    QString thaiName;
    QString target;
    SetupValues companyInfo; ///< As the form held them when the button was pressed.
    SetupValues accountLinks;
    std::optional<QDate> periodStart;
    SetupWorkbook workbook;
};

class CompanySetupPageState : public PageState {
public:
    explicit CompanySetupPageState(PageContext &context);

    // The form. The view refers to each value, also in the maps, and changes it through edit().
    bool newCompanyMode = true;
    QString templateDir;
    QString targetParent;
    QString newFolderName;
    QString companyDir;
    QMap<QString, QString> info; ///< By field of ISINFO, like the bindings.
    bool setupPeriods = true;
    int startMonth = 1;
    int startYear;
    QMap<QString, QString> bindings;

    template <typename Value>
    void edit(Value &field, const Value &value)
    {
        update(field, value);
    }

    /// True when the user wants to open the company. Empty while no page is there to show it.
    std::function<QCoro::Task<bool>(const SetupOutcome &)> resultDialog;
    /// True when the user lets the set-up replace what a company with documents has. Empty while no page is there.
    std::function<QCoro::Task<bool>(const QString &folder, const QList<SetupChange> &)> overwriteQuestion;

    const std::optional<SetupReadResult> &readResult() const { return m_readResult; }
    /// In the chart that was read last; empty for a code that it lacks.
    QString accountName(const QString &code) const { return m_glAccountNames.value(code.trimmed().toUpper()); }
    const QString &workbookPath() const { return m_workbookPath; }
    const std::optional<SetupWorkbook> &workbook() const { return m_workbook; }
    QString progressText() const { return busy() ? m_progressText : QString(); }

    QCoro::Task<> pickFolderInto(QString CompanySetupPageState::*field, QString title);
    QCoro::Task<> readCurrentSetup(QString folder);
    QCoro::Task<> saveSetupTemplate();
    QCoro::Task<> pickSetupWorkbook();
    QCoro::Task<> createAndApply();

private:
    void applyReadResult(const SetupReadResult &result);
    /// Throws what is wrong with the folder fields.
    QString targetFolder() const;
    /// Asks before the set-up replaces anything of a company that holds documents.
    QCoro::Task<bool> mayWriteOver(SetupOutcome setup);
    QCoro::Task<> createCompany(SetupOutcome setup);
    QCoro::Task<> writeSetup(SetupOutcome setup);
    void rememberCompany(const SetupOutcome &setup);

    QMap<QString, QString> m_glAccountNames;
    std::optional<SetupReadResult> m_readResult;
    QString m_workbookPath;
    std::optional<SetupWorkbook> m_workbook;
    QString m_progressText;
};

} // namespace kavolin
