// Keeps the keyboard where the user was, so that typing never lands anywhere by itself.
#pragma once

class QWidget;

namespace kavolin {

/// For the life of `window`: when the control that had the focus is disabled or hidden, as a button is while its job
/// runs, it gets the focus back once it can take it again, unless the user has gone on elsewhere. And when the window
/// is activated without a focus widget of its own, the window holds the focus, where Qt would give it to the first
/// field, which is the menu's search. And when the system has given the window the keyboard but Qt's widgets have not
/// learnt of it, the next key or click makes it their active window, so that the focus shows wherever it goes.
void keepFocusOf(QWidget *window);

} // namespace kavolin
