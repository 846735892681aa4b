// Reconciling a bank statement with the connected company, and saving what comes of it.
#pragma once

#include "app/company/bank/matching.h"
#include "app/foundation/page_state.h"

namespace kavolin {

class BankReconcilePageState : public PageState {
public:
    enum Tab { BankOnly, ExpressOnly, Matched };

    using PageState::PageState;

    const QString &bankFormat() const { return m_bankFormat; }
    void selectBankFormat(const QString &format) { update(m_bankFormat, format); }
    void setAccountCode(const QString &code) { m_accountCode = code.trimmed(); }
    Tab selectedTab() const { return m_selectedTab; }
    void selectTab(Tab tab) { update(m_selectedTab, tab); }

    const QString &pickedFileName() const { return m_pickedFileName; }
    /// Of a text file that both UTF-8 and TIS-620 read sensibly, until the user chooses: a few lines in each reading.
    const QList<ReadingSample> &unsureReadings() const { return m_unsureReadings; }
    /// Of the last run that succeeded; null before it.
    const std::shared_ptr<const ReconcileResult> &result() const { return m_result; }

    QCoro::Task<> reconcile();
    /// Reconciles the picked file again, read as the user says.
    QCoro::Task<> chooseEncoding(TextEncoding encoding);
    QCoro::Task<> exportReport();
    QCoro::Task<> exportOtherIncome();
    QCoro::Task<> exportOtherExpense();

private:
    struct Posting {
        QString code; ///< Of the kind of document.
        QString dialogTitle;
        QString successText; ///< With %1 for the number of rows.
        int (*write)(const QList<StatementLine> &lines, const QString &accountCode, const QString &path);
    };

    QCoro::Task<> reconcileFile(QString path, std::optional<TextEncoding> encoding);
    QCoro::Task<> exportPosting(Posting posting);
    FileDialogs::Answer askWorkbookPath(const QString &title, const QString &namePrefix) const;

    QString m_bankFormat = BankStatementReader::autoFormat;
    QString m_accountCode;
    Tab m_selectedTab = BankOnly;
    QString m_pickedFileName;
    QString m_pickedPath;
    QList<ReadingSample> m_unsureReadings;
    std::shared_ptr<const ReconcileResult> m_result;
};

} // namespace kavolin
