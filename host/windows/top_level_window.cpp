/*
 * Runs a native window on behalf of a C++ object. create() passes the object to Windows,
 * windowProcedure() ties the two together at WM_NCCREATE, and from then on the messages go to the
 * virtual handleMessage(). teardown() is reached both by a call and by WM_DESTROY, and so may run
 * inside itself. The objects share one window class: create() registers it when it is not yet
 * there, and the teardown after the last object's end removes it.
 */
#include "host/windows/top_level_window.h"

#include "host/windows/resource.h"

#include <dwmapi.h>

namespace host {
namespace {

// Counts the TopLevelWindow objects, not the open windows, so the class stays registered for an
// object whose window is closed.
int liveWindowCount = 0;
bool windowClassRegistered = false;

void registerWindowClass(WNDPROC procedure)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const WNDCLASSW windowClass{
        .style = CS_HREDRAW | CS_VREDRAW,
        .lpfnWndProc = procedure,
        .hInstance = instance,
        .hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP_ICON)),
        .hCursor = LoadCursorW(nullptr, IDC_ARROW),
        .lpszClassName = windowClassName,
    };
    RegisterClassW(&windowClass);
    windowClassRegistered = true;
}

/// Lets the title bar and the borders scale with the monitor. Older Windows lacks the function.
void enableNonClientDpiScaling(HWND window)
{
    const HMODULE user32 = LoadLibraryA("User32.dll");
    if (!user32)
        return;
    if (auto *enable = reinterpret_cast<void *>(GetProcAddress(user32, "EnableNonClientDpiScaling")))
        reinterpret_cast<BOOL(WINAPI *)(HWND)>(enable)(window);
    FreeLibrary(user32);
}

} // namespace

TopLevelWindow::TopLevelWindow()
{
    ++liveWindowCount;
}

TopLevelWindow::~TopLevelWindow()
{
    // Counted down first, so that teardown() sees 0 for the last object. The overrides of
    // beforeTeardown() in derived classes are no longer reached from here.
    --liveWindowCount;
    teardown();
}

bool TopLevelWindow::create(const std::wstring &title, Point origin, Size size)
{
    teardown();
    if (!windowClassRegistered)
        registerWindowClass(windowProcedure);

    // At 120 DPI the factor is 1.25: a size of 1280 by 720 becomes 1600 by 900, and an origin of
    // 10 becomes 12, as the fraction is cut off.
    const double factor = monitorDpi(MonitorFromPoint({origin.x, origin.y}, MONITOR_DEFAULTTONEAREST)) / 96.0;
    const auto scaled = [factor](int value) { return static_cast<int>(value * factor); };
    const HWND window =
        CreateWindowExW(0, windowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, scaled(origin.x), scaled(origin.y),
                        scaled(size.width), scaled(size.height), nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window)
        return false;

    applyTitleBarTheme(window);
    // The handle was stored during CreateWindowExW, so afterCreate() can already use it.
    return afterCreate();
}

bool TopLevelWindow::showNormal()
{
    return ShowWindow(m_windowHandle, SW_SHOWNORMAL);
}

void TopLevelWindow::teardown()
{
    beforeTeardown();
    m_childContent = nullptr;
    if (m_windowHandle) {
        // This sends WM_DESTROY before it returns. The handler clears the handle and calls
        // teardown() again, and the null handle keeps that inner call from destroying the window a
        // second time.
        DestroyWindow(m_windowHandle);
        m_windowHandle = nullptr;
    }
    if (liveWindowCount == 0) {
        UnregisterClassW(windowClassName, GetModuleHandleW(nullptr));
        windowClassRegistered = false;
    }
}

void TopLevelWindow::setContent(HWND child)
{
    m_childContent = child;
    SetParent(child, m_windowHandle);
    fitContent();
    SetFocus(child);
}

RECT TopLevelWindow::clientRect() const
{
    RECT rect{};
    GetClientRect(m_windowHandle, &rect);
    return rect;
}

void TopLevelWindow::fitContent()
{
    const RECT rect = clientRect();
    MoveWindow(m_childContent, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

LRESULT CALLBACK TopLevelWindow::windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        auto *owner = static_cast<TopLevelWindow *>(reinterpret_cast<CREATESTRUCTW *>(lparam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        enableNonClientDpiScaling(window);
        owner->m_windowHandle = window;
    } else if (auto *owner = reinterpret_cast<TopLevelWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        return owner->handleMessage(window, message, wparam, lparam);
    }
    // WM_NCCREATE must come here too, since its result decides whether the creation goes on.
    // Messages that arrive before it find no owner yet.
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT TopLevelWindow::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        m_windowHandle = nullptr;
        teardown();
        if (m_quitWhenClosed)
            PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        // The rectangle is already scaled to the new DPI. A changed size brings WM_SIZE, which
        // fits the child again.
        const RECT &suggested = *reinterpret_cast<const RECT *>(lparam);
        SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (m_childContent)
            fitContent();
        return 0;
    case WM_ACTIVATE:
        // Activation would otherwise leave the keyboard focus on this window instead of the child.
        if (m_childContent)
            SetFocus(m_childContent);
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        applyTitleBarTheme(window);
        return 0;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

void applyTitleBarTheme(HWND window)
{
    DWORD light = 0;
    DWORD size = sizeof light;
    // A value that was not read must not count: the 0 that it starts with would mean dark.
    if (RegGetValueW(HKEY_CURRENT_USER, LR"(Software\Microsoft\Windows\CurrentVersion\Themes\Personalize)",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size) != ERROR_SUCCESS)
        return;

    constexpr DWORD useImmersiveDarkMode = 20; // DWMWA_USE_IMMERSIVE_DARK_MODE, which MinGW's headers lack.
    const BOOL dark = light == 0;
    DwmSetWindowAttribute(window, useImmersiveDarkMode, &dark, sizeof dark);
}

} // namespace host
