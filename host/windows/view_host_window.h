// The program's main window, whose content is the view engine's view. It shows itself with the first frame.
#pragma once

#include "host/common/view_controller.h"
#include "host/windows/top_level_window.h"

namespace host {

class ViewHostWindow : public TopLevelWindow {
public:
    /// Without a library, create() fails.
    ViewHostWindow(const KavolinViewEngine *library, AppProject project);
    ~ViewHostWindow() override;

protected:
    LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool afterCreate() override;
    void beforeTeardown() override;
    UINT monitorDpi(HMONITOR monitor) const override;

private:
    const KavolinViewEngine *m_library;
    AppProject m_project;
    std::unique_ptr<ViewController> m_controller;
};

} // namespace host
