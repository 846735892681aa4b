/*
 * Runs one login at a time and turns its outcome into a signal or a Thai error text. A successful
 * login stores the e-mail, device and server address before loggedIn hands on the client and the
 * user.
 */
#include "app/shell/login/login_page_state.h"

#include "app/foundation/http.h"
#include "app/foundation/settings.h"

namespace kavolin {

QString loginErrorText(const std::exception &error)
{
    const QString tryAgain = "เข้าสู่ระบบไม่สำเร็จ กรุณาลองใหม่อีกครั้ง";
    // Tested first, so a timeout keeps its own text whatever the later tests would match.
    if (dynamic_cast<const TimeoutError *>(&error))
        return "การเชื่อมต่อใช้เวลานานเกินไป กรุณาตรวจสอบอินเทอร์เน็ตแล้วลองใหม่";

    const auto *refusal = dynamic_cast<const ApiError *>(&error);
    if (!refusal) {
        const bool unreachable =
            dynamic_cast<const NetworkError *>(&error) || errorText(error).contains("network", Qt::CaseInsensitive);
        return unreachable ? "ไม่สามารถเชื่อมต่ออินเทอร์เน็ตได้ กรุณาตรวจสอบการเชื่อมต่อแล้วลองใหม่อีกครั้ง" : tryAgain;
    }
    // The code is compared in upper case and counts whatever the status is. Later, a 503 gives the
    // text for a server fault, while a 403 shows the server's own message or, if that is empty,
    // the general one.
    if (refusal->status == 401 || refusal->code.toUpper() == "INVALID_CREDENTIALS")
        return "อีเมลหรือรหัสผ่านไม่ถูกต้อง กรุณาตรวจสอบและลองใหม่อีกครั้ง";
    if (refusal->status == 429)
        return "มีการลองเข้าสู่ระบบถี่เกินไป กรุณารอสักครู่แล้วลองใหม่อีกครั้ง";
    if (refusal->status >= 500)
        return "ระบบขัดข้องชั่วคราว กรุณารอสักครู่แล้วลองใหม่อีกครั้ง";
    return refusal->message().isEmpty() ? tryAgain : refusal->message();
}

LoginPageState::LoginPageState(Environment environment, QString message)
    : m_environment(std::move(environment)),
      m_lastEmail(loadSettings(m_environment.supportDir).lastEmail),
      m_errorText(std::move(message))
{
}

// The arguments are taken by value because a coroutine outlives the call, and `self` keeps this
// object alive across the wait.
QCoro::Task<> LoginPageState::submit(QString email, QString password)
{
    const auto self = shared_from_this();
    if (m_busy)
        co_return;
    if (email.trimmed().isEmpty() || password.isEmpty())
        co_return show(false, "กรุณากรอกอีเมลและรหัสผ่านให้ครบถ้วน");

    show(true, {});
    try {
        AppSettings settings = loadSettings(m_environment.supportDir);
        const auto client = std::make_shared<ApiClient>(m_environment.serverAddress);
        const UserAccount user =
            co_await client->login(email, password, std::chrono::seconds(15), settings.loginDevice);

        settings = loadSettings(m_environment.supportDir); // As it is now, after the wait.
        settings.lastEmail = email.trimmed();
        // Read back at the next login, which passes it to the server call again.
        settings.loginDevice = client->device();
        settings.apiBaseUrl = m_environment.serverAddress;
        saveSettings(settings, m_environment.supportDir);
        // Receivers run before the busy flag is cleared; `self` keeps the object valid even if
        // they let go of it.
        emit loggedIn(client, user);
        show(false, {});
    } catch (const std::exception &error) {
        show(false, loginErrorText(error));
    }
}

void LoginPageState::show(bool busy, const QString &errorText)
{
    m_busy = busy;
    m_errorText = errorText;
    emit changed();
}

} // namespace kavolin
