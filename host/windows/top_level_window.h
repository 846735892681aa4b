// A top-level window that is scaled to its monitor, follows the user's light or dark theme in its title bar, and keeps
// one child window filling it.
#pragma once

#include "host/common/app_project.h"

#include <string>
#include <windows.h>

namespace host {

inline constexpr wchar_t windowClassName[] = L"KAVOLIN_HOST_WINDOW";

class TopLevelWindow {
public:
    TopLevelWindow();
    virtual ~TopLevelWindow();
    TopLevelWindow(const TopLevelWindow &) = delete;
    TopLevelWindow &operator=(const TopLevelWindow &) = delete;

    /// Creates the window hidden, in place of any earlier one. Origin and size are in units of 96 DPI.
    bool create(const std::wstring &title, Point origin, Size size);

    /// Whether the window was visible before.
    bool showNormal();

    /// Ends the window and, after the last object, the window class.
    void teardown();

    /// Makes the child fill the client area and hold the keyboard focus.
    void setContent(HWND child);

    RECT clientRect() const;
    HWND windowHandle() const { return m_windowHandle; }
    void setQuitWhenClosed(bool quit) { m_quitWhenClosed = quit; }

protected:
    virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    virtual bool afterCreate() { return true; }
    virtual void beforeTeardown() {}
    virtual UINT monitorDpi(HMONITOR) const { return USER_DEFAULT_SCREEN_DPI; }

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void fitContent();

    HWND m_windowHandle = nullptr;
    HWND m_childContent = nullptr;
    bool m_quitWhenClosed = false;
};

/// Makes the title bar dark or light as the user's apps are. Without that setting it is left alone.
void applyTitleBarTheme(HWND window);

} // namespace host
