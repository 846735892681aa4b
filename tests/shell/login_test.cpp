/*
 * Drives the login page against a test server, from empty fields and a refused password to two
 * logins and a stopped server, then checks the banner for each kind of error without a window. The
 * steps of the first test build on each other: the device value stored by the first login is
 * compared after the second.
 */
#include "app/foundation/http.h"
#include "app/foundation/settings.h"
#include "app/shell/login/login_page_state.h"
#include "tests/app_support/app_driver.h"
#include "tests/app_support/qt_matchers.h"

#include <QLineEdit>
#include <QTest>

using namespace kavolin;
using namespace support;

TEST(Login, RefusesWrongPasswordsThenLogsInAndRemembersTheAddress)
{
    AppDriver app;
    app.start();
    app.screenshot("login");
    app.click("เข้าสู่ระบบ");
    EXPECT_THAT(app.texts(), Holds("กรุณากรอกอีเมลและรหัสผ่านให้ครบถ้วน"));

    // The spaces must be gone later: after logging out, the field is expected to hold the bare
    // address.
    app.type("อีเมล", QString(" ") + TestServer::email + " ");
    app.type("รหัสผ่าน", "wrong password");
    app.click("เข้าสู่ระบบ");
    EXPECT_THAT(app.texts(), Holds("อีเมลหรือรหัสผ่านไม่ถูกต้อง"));
    app.screenshot("login_refused");

    app.click("แสดงรหัสผ่าน");
    EXPECT_EQ(app.field("รหัสผ่าน")->displayText(), "wrong password");
    app.type("รหัสผ่าน", TestServer::password);
    QTest::keyClick(app.field("รหัสผ่าน"), Qt::Key_Return);
    settle();
    EXPECT_THAT(app.texts(), Holds("สวัสดี คุณ สมชาย ใจดี"));
    const QString device = loadSettings(app.environment.supportDir).loginDevice;
    EXPECT_EQ(device.size(), 64) << "kept for the next login";

    app.click("ออกจากระบบ");
    EXPECT_EQ(app.field("อีเมล")->text(), TestServer::email);
    EXPECT_EQ(app.field("รหัสผ่าน")->text(), "");
    EXPECT_TRUE(app.field("อีเมล")->hasFocus()); // Someone else may be next.
    app.type("รหัสผ่าน", TestServer::password);
    app.click("เข้าสู่ระบบ");
    settle();
    EXPECT_EQ(loadSettings(app.environment.supportDir).loginDevice, device) << "sent back, and kept by the server";
    app.click("ออกจากระบบ");

    // Comes last, since no later step could log in.
    app.server.stop();
    app.logIn();
    EXPECT_THAT(app.texts(), Holds("ไม่สามารถเชื่อมต่ออินเทอร์เน็ตได้"));
}

TEST(Login, EachFailureHasItsBanner)
{
    EXPECT_THAT(loginErrorText(TimeoutError("")), Holds("นานเกินไป"));
    EXPECT_THAT(loginErrorText(Error("malformed")), Holds("เข้าสู่ระบบไม่สำเร็จ"));
    // Known refusals have their own text. Otherwise a 422 shows the server's message, or the
    // general text if that is empty, while a 502 never shows its "network".
    const std::pair<ApiError, const char *> refusals[] = {
        {{400, "invalid_credentials", "x"}, "อีเมลหรือรหัสผ่านไม่ถูกต้อง"},
        {{429, "SLOW_DOWN", "x"}, "ถี่เกินไป"},
        {{422, "X", "บัญชีหมดอายุ"}, "บัญชีหมดอายุ"},
        {{422, "X", ""}, "เข้าสู่ระบบไม่สำเร็จ"},
        {{502, "X", "network"}, "ระบบขัดข้องชั่วคราว"},
    };
    for (const auto &[refusal, text] : refusals)
        EXPECT_THAT(loginErrorText(refusal), Holds(text));
}
