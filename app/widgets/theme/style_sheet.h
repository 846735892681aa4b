// The style sheet of Qt's own controls. Our own widgets paint themselves.
#pragma once

class QWidget;

namespace kavolin::theme {

/// Gives one of Qt's controls, and what it holds or opens, the look of the program. The sheet is the control's own,
/// not the application's: under an application's sheet every widget of a page is styled again each time it is put
/// in its place, which took more time than all the rest of a page switch.
void styleControl(QWidget *control);

} // namespace kavolin::theme
