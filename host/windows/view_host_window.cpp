/*
 * Ties the engine's view to the life of the main window. Once the native window exists,
 * afterCreate() starts the engine at the size of the client area, puts the view inside and lets
 * the next frame show the window. Messages go to the engine first, and what it leaves goes to the
 * base class.
 */
#include "host/windows/view_host_window.h"

namespace host {

ViewHostWindow::ViewHostWindow(const KavolinViewEngine *library, AppProject project)
    : m_library(library), m_project(std::move(project))
{
}

ViewHostWindow::~ViewHostWindow()
{
    // Ending the view sends messages to this window, and reset() empties the field before it does so.
    m_controller.reset();
}

bool ViewHostWindow::afterCreate()
{
    if (!TopLevelWindow::afterCreate())
        return false;

    const RECT rect = clientRect();
    m_controller = ViewController::create(m_library, {rect.right - rect.left, rect.bottom - rect.top}, m_project);
    if (!m_controller || !m_controller->view())
        return false;

    registerNativePlugins(*m_library, m_controller->engine());
    setContent(m_library->viewWindow(m_controller->view()));
    m_library->setNextFrameCallback(
        m_controller->engine(), [](void *window) { static_cast<ViewHostWindow *>(window)->showNormal(); }, this);
    // Only the callback shows the window, so a frame is asked for once it is set; one drawn
    // earlier would have left the window hidden.
    m_library->forceRedraw(m_controller->handle());
    return true;
}

LRESULT ViewHostWindow::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Null while the engine is being created and again during teardown, when messages still
    // arrive.
    if (m_controller) {
        LRESULT result = 0;
        if (m_library->handleTopLevelMessage(m_controller->handle(), window, message, wparam, lparam, &result))
            return result;
        if (message == WM_FONTCHANGE)
            m_library->reloadSystemFonts(m_controller->engine());
    }
    return TopLevelWindow::handleMessage(window, message, wparam, lparam);
}

void ViewHostWindow::beforeTeardown()
{
    // The view is a child of this window, so it ends before its parent does.
    m_controller.reset();
    TopLevelWindow::beforeTeardown();
}

UINT ViewHostWindow::monitorDpi(HMONITOR monitor) const
{
    return m_library ? m_library->monitorDpi(monitor) : TopLevelWindow::monitorDpi(monitor);
}

} // namespace host
