// The connected company's restore points, each with the button that goes back to it.
#pragma once

#include "app/shell/shell_state.h"
#include "app/widgets/view.h"

namespace kavolin {

class RestoreSection : public View<ShellState> {
public:
    explicit RestoreSection(std::shared_ptr<ShellState> shell);

private:
    QWidget *buildList();
    QWidget *buildPointCard(const RestorePoint &point);
};

} // namespace kavolin
