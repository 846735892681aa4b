/*
 * Switches one slot between the login page and the main shell. Each login builds a new shell
 * state, each logout a new login page state, and their signals lead from one screen to the other.
 */
#include "app/shell/app_root.h"

#include "app/shell/login/login_page.h"
#include "app/shell/window/main_shell.h"
#include "app/widgets/focus_keeper.h"

namespace kavolin {

AppRoot::AppRoot(Environment environment) : m_environment(std::move(environment)), m_screen(new Slot)
{
    setWindowTitle("Kavolin (Kavolin)");
    setAutoFillBackground(true);
    fill(this, m_screen);
    keepFocusOf(this);
    showLogin({}, false);
}

bool AppRoot::focusNextPrevChild(bool forward)
{
    return focusNextWithin(this, forward);
}

void AppRoot::onLoggedIn(std::shared_ptr<ApiClient> apiClient, const UserAccount &user)
{
    const auto state = std::make_shared<ShellState>(m_environment, std::move(apiClient), user);
    // Connected before initState runs, so that a logout during it is not missed. The connection
    // does not own the state, which the shell receives as a shared pointer.
    connect(state.get(), &ShellState::loggedOut, this, &AppRoot::onLoggedOut);
    m_screen->setContent(new MainShell(state));
    state->initState();
}

void AppRoot::showLogin(const QString &message, bool afterLogout)
{
    const auto state = std::make_shared<LoginPageState>(m_environment, message);
    connect(state.get(), &LoginPageState::loggedIn, this, &AppRoot::onLoggedIn);
    m_screen->setContent(new LoginPage(state, afterLogout));
}

} // namespace kavolin
