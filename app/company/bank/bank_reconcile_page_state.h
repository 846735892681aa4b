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
    /// Of the last run that succeeded; null before it.
    const std::shared_ptr<const ReconcileResult> &result() const { return m_result; }

    QCoro::Task<> reconcile();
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

    QCoro::Task<> exportPosting(Posting posting);
    FileDialogs::Answer askWorkbookPath(const QString &title, const QString &namePrefix) const;

    QString m_bankFormat = BankStatementReader::autoFormat;
    QString m_accountCode;
    Tab m_selectedTab = BankOnly;
    QString m_pickedFileName;
    std::shared_ptr<const ReconcileResult> m_result;
};

} // namespace kavolin
