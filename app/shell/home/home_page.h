// The start page: a welcome, the three first steps, shortcuts, the company's overview and its restore points.
#pragma once

#include "app/shell/shell_state.h"
#include "app/widgets/view.h"

namespace kavolin {

class HomePage : public View<ShellState> {
public:
    explicit HomePage(const std::shared_ptr<ShellState> &shell);

private:
    QWidget *buildWelcomeCard();
    QWidget *buildShortcuts();
    QWidget *buildOverview();

    /// Shows the overview with sample figures while no company is connected.
    bool m_demoMode = false;
};

} // namespace kavolin
