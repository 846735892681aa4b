// The first page of every run, and the page after a logout or an expired login.
#pragma once

#include "app/shell/login/login_page_state.h"
#include "app/widgets/view.h"

namespace kavolin {

class LoginPage : public View<LoginPageState> {
public:
    explicit LoginPage(std::shared_ptr<LoginPageState> pageState);

protected:
    void showEvent(QShowEvent *) override { setFocus(); }
};

} // namespace kavolin
