// The button of the top bar that explains the open page, and its dialog.
#pragma once

#include "app/shell/help/page_manual.h"
#include "app/widgets/button.h"
#include "app/widgets/dialog.h"

namespace kavolin {

class ManualDialog : public Dialog {
public:
    ManualDialog(QWidget *owner, const PageManual &manual);
};

class HelpButton : public Button {
public:
    /// `manual` is asked each time the button is pressed.
    explicit HelpButton(std::function<PageManual()> manual);
};

} // namespace kavolin
