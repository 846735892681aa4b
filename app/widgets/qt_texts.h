// Thai for the texts that Qt's own controls show, such as a text field's context menu.
#pragma once

namespace kavolin {

/// Once, after the QApplication has been made.
void installThaiQtTexts();

} // namespace kavolin
