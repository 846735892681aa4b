// A small help icon beside one control, which explains it in a short dialog.
#pragma once

#include "app/widgets/button.h"

namespace kavolin {

class HelpTip : public Button {
public:
    HelpTip(const QString &title, const QString &body, Tone iconColor = Tone::Neutral);
};

} // namespace kavolin
