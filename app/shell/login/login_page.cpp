/*
 * Lays out the login form and passes what was typed to LoginPageState. The button and the Return
 * key in the password field share one handler, and the outcome comes back through the refresh
 * handler as an error text and a busy flag.
 */
#include "app/shell/login/login_page.h"

#include "app/foundation/build_settings.h"
#include "app/widgets/cards.h"
#include "app/widgets/inputs.h"

#include <QScrollArea>

namespace kavolin {

LoginPage::LoginPage(std::shared_ptr<LoginPageState> pageState, bool afterLogout) : View(std::move(pageState))
{
    QLineEdit *email = textField("กรอกอีเมลที่ใช้สมัคร", "mail_outline");
    email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    email->setText(state().lastEmail());
    QLineEdit *password = secretField("กรอกรหัสผ่านของคุณ", "lock_outline", "แสดงรหัสผ่าน", "ซ่อนรหัสผ่าน");
    // showEvent gives the focus to the page, and the proxy passes it on. With a remembered e-mail
    // and no logout before, the password is all that is left to type.
    setFocusProxy(afterLogout || email->text().isEmpty() ? email : password);

    const auto submit = [=, this] { state().submit(email->text(), password->text()); };
    connect(password, &QLineEdit::returnPressed, this, submit);
    Button *login = filledButton({}, "login", submit)->wide();
    auto *banner = new Notice;
    onRefresh([=, this] {
        banner->set(Tone::Danger, state().errorText());
        login->setLabel(state().busy() ? "กำลังตรวจสอบสิทธิ์..." : "เข้าสู่ระบบ");
        login->setSpinning(state().busy());
        // Return in the password field still reaches submit while the button is disabled;
        // LoginPageState ignores the call as long as it is busy.
        login->setEnabled(!state().busy());
    });

    Box *form = card({
        row({logo(60), grow(stack({label("Kavolin", TextStyle::Title),
                                   label("ผู้ช่วยปิดงบและเชื่อมต่อ Excel กับ Express", TextStyle::Muted)}))})
            ->spacing(theme::sectionGap),
        divider(),
        banner,
        labelled("อีเมลผู้ใช้งาน", email),
        labelled("รหัสผ่าน", password),
        space(theme::tightGap),
        login,
        label("เวอร์ชัน " + appVersion(), TextStyle::Caption)->align(Qt::AlignHCenter),
    });
    form->spacing(theme::sectionGap)->padding(36)->setFixedWidth(460);
    setContent(
        scrolling(column({stretch(), row({stretch(), form, stretch()}), stretch()})->padding(theme::pageMargin)));
}

} // namespace kavolin
