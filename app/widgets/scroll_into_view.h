// Bringing a result that has just appeared before the user's eyes.
#pragma once

class QWidget;

namespace kavolin {

/// Scrolls the page around `widget` as little as is needed, once what has just changed is laid out.
void scrollIntoView(QWidget *widget);

} // namespace kavolin
