#include "app/shell/window/page_switch.h"

#include "app/shell/home/home_page.h"
#include "app/shell/shell_state.h"

namespace kavolin {

namespace {

using PageBuilder = QWidget *(*)(ShellState &);

/// A page whose state needs nothing but the main window.
template <typename Page, typename State>
QWidget *plainPage(ShellState &shell)
{
    return new Page(std::make_shared<State>(shell));
}

const QMap<QString, PageBuilder> pages{};

} // namespace

QWidget *buildPage(const std::shared_ptr<ShellState> &shell)
{
    if (const PageBuilder build = pages.value(shell->moduleKey()))
        return build(*shell);
    return new HomePage(shell);
}

} // namespace kavolin
