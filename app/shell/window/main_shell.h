// The main window: the sidebar, the top bar, the status banner and the open page.
#pragma once

#include "app/shell/shell_state.h"
#include "app/widgets/view.h"

namespace kavolin {

class MainShell : public View<ShellState> {
public:
    explicit MainShell(const std::shared_ptr<ShellState> &shell);
    ~MainShell() override { state().dispose(); }

private:
    QWidget *buildProgressBar();
    QWidget *buildStatusBanner();
};

} // namespace kavolin
