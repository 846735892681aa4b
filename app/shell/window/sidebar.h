// The left side of the main window: the greeting, the menu with its search, support and logging out.
#pragma once

#include "app/shell/shell_state.h"
#include "app/widgets/view.h"

#include <QSet>

namespace kavolin {

struct MenuGroup;
struct MenuItem;

class Sidebar : public View<ShellState> {
public:
    explicit Sidebar(std::shared_ptr<ShellState> shell);

private:
    QWidget *buildGreeting();
    QWidget *buildSearchBox();
    QWidget *buildMenu();
    QWidget *buildMenuGroup(const MenuGroup &group);
    QWidget *buildMenuItem(const MenuItem &item, bool nested = true);
    QWidget *buildFooter();

    QString m_menuSearchText;
    QSet<QString> m_expandedMenuGroups{"firm_tax"};
};

} // namespace kavolin
