// The style sheet of Qt's own widgets. Our own paint themselves.
#pragma once

#include <QString>

namespace kavolin::theme {

QString styleSheet();

} // namespace kavolin::theme
