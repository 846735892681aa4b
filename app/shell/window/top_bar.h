// Above every page: the company picker, the open period and the help button.
#pragma once

#include "app/shell/shell_state.h"
#include "app/widgets/view.h"

namespace kavolin {

class TopBar : public View<ShellState> {
public:
    explicit TopBar(std::shared_ptr<ShellState> shell);

private:
    QWidget *buildCompanyPicker();
    QWidget *buildPeriodChip();
};

} // namespace kavolin
