// Which page a key opens.
#pragma once

#include <memory>

class QWidget;

namespace kavolin {

class ShellState;

/// The page of the open key, with a state of its own. Any key without a page gives the home page.
QWidget *buildPage(const std::shared_ptr<ShellState> &shell);

} // namespace kavolin
