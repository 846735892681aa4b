// The first page of every run, and the page after a logout or an expired login.
#pragma once

#include "app/shell/login/login_page_state.h"
#include "app/widgets/view.h"

namespace kavolin {

class LoginPage : public View<LoginPageState> {
public:
    /// After a logout the e-mail field has the focus, since someone else may log in next.
    LoginPage(std::shared_ptr<LoginPageState> pageState, bool afterLogout);

protected:
    void showEvent(QShowEvent *) override { setFocus(); }
};

} // namespace kavolin
