// Logging in to the Kavolin server.
#pragma once

#include "app/foundation/api_client.h"
#include "app/platform/environment.h"

#include <QObject>

namespace kavolin {

/// The banner's text for a failed login.
QString loginErrorText(const std::exception &error);

// Has to be owned by a shared_ptr, since submit calls shared_from_this.
class LoginPageState : public QObject, public std::enable_shared_from_this<LoginPageState> {
    Q_OBJECT

public:
    LoginPageState(Environment environment, QString message);

    const QString &lastEmail() const { return m_lastEmail; }
    const QString &errorText() const { return m_errorText; }
    bool busy() const { return m_busy; }

    // Does nothing while another login is running. Success is reported by loggedIn, failure by
    // errorText together with changed.
    QCoro::Task<> submit(QString email, QString password);

signals:
    void changed();
    void loggedIn(std::shared_ptr<kavolin::ApiClient> client, const kavolin::UserAccount &user);

private:
    void show(bool busy, const QString &errorText);

    // Must stay declared before m_lastEmail, whose initializer reads the settings from the folder
    // named here.
    Environment m_environment;
    QString m_lastEmail;
    QString m_errorText;
    bool m_busy = false;
};

} // namespace kavolin
