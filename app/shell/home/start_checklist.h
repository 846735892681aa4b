// The three steps that lead a new user to the first job.
#pragma once

#include "app/shell/shell_state.h"
#include "app/widgets/view.h"

namespace kavolin {

class StartChecklist : public View<ShellState> {
public:
    explicit StartChecklist(std::shared_ptr<ShellState> shell);

private:
    std::array<bool, 3> doneSteps() const;
    QWidget *buildStep(int index);
};

} // namespace kavolin
