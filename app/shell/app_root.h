// The root screen: the login page, or the main window while a login is held. A login lives in memory only.
#pragma once

#include "app/foundation/api_client.h"
#include "app/platform/environment.h"

#include <QWidget>

namespace kavolin {

class Slot;

class AppRoot : public QWidget {
public:
    explicit AppRoot(Environment environment);

protected:
    bool focusNextPrevChild(bool forward) override;

private:
    void onLoggedIn(std::shared_ptr<ApiClient> apiClient, const UserAccount &user);
    /// `message` is what the login page's banner shows.
    void onLoggedOut(const QString &message) { showLogin(message, true); }
    void showLogin(const QString &message, bool afterLogout);

    Environment m_environment;
    Slot *m_screen;
};

} // namespace kavolin
