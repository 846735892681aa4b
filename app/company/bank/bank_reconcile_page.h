// The page "bank_reconcile": a statement is picked, and what it and Express lack of each other is shown.
#pragma once

#include "app/company/bank/bank_reconcile_page_state.h"
#include "app/widgets/view.h"

namespace kavolin {

class BankReconcilePage : public View<BankReconcilePageState> {
public:
    explicit BankReconcilePage(std::shared_ptr<BankReconcilePageState> pageState);

private:
    QWidget *buildControls();
    /// Of a statement that both encodings read sensibly: its lines in each, and a button for each.
    QWidget *buildReadingChoice();
    QWidget *buildTile(BankReconcilePageState::Tab tab, const QString &title, Tone tone);
    QWidget *buildExportButtons();
    QWidget *buildResult();
};

} // namespace kavolin
