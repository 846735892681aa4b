// The Windows host's windows, with an engine that only records what it is asked, and with the real one.
#ifdef _WIN32

#include "host/common/engine_library.h"
#include "host/windows/process.h"
#include "host/windows/view_host_window.h"

#include <gmock/gmock.h>

#include <span>

using testing::ElementsAre;
using testing::IsEmpty;

namespace host {
namespace {

// What the recording engine was asked, and how it should behave. It is a global because the
// functions in the table below are plain pointers, with no room for state of their own.
struct Recording {
    std::vector<std::string> calls;
    UINT dpi = 96;
    UINT handledMessage = WM_NULL;
    bool controllerFails = false;
    HWND view = nullptr;
    std::function<void()> onNextFrame;
} recording;

/// Notes the call, and gives a handle that nobody looks into.
template <typename Handle = void>
Handle *record(const std::string &call)
{
    recording.calls.push_back(call);
    return reinterpret_cast<Handle *>(&recording);
}

const KavolinViewEngine library{
    .createEngine =
        [](const KavolinProject *project) {
            std::string call = "engine " + std::filesystem::path(project->assetsPath).string();
            for (const char *argument : std::span(project->arguments, project->argumentCount))
                call += std::string(" ") + argument;
            return record<KavolinEngine>(call);
        },
    .createController = [](int width, int height, KavolinEngine *) -> KavolinController * {
        if (recording.controllerFails)
            return nullptr;
        // A WS_CHILD window cannot be made without a parent. HWND_MESSAGE serves as one and keeps
        // the view off the screen.
        recording.view = CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE,
                                       nullptr, nullptr, nullptr);
        return record<KavolinController>("controller");
    },
    .destroyController = [](KavolinController *) { record("destroy"); },
    .view = [](KavolinController *) { return reinterpret_cast<KavolinView *>(&recording); },
    .pluginRegistrar = [](KavolinEngine *, const char *) { return record<KavolinRegistrar>("registrar"); },
    .registerDropPlugin = [](KavolinRegistrar *) { record("drops"); },
    .setNextFrameCallback =
        [](KavolinEngine *, void (*callback)(void *), void *data) {
            // Kept instead of run, so that a test decides when the first frame comes.
            recording.onNextFrame = [=] { callback(data); };
            record("next frame");
        },
    .forceRedraw = [](KavolinController *) { record("redraw"); },
    .monitorDpi = [](HMONITOR) { return recording.dpi; },
    .viewWindow =
        [](KavolinView *) {
            record("content");
            return recording.view;
        },
    .handleTopLevelMessage =
        [](KavolinController *, HWND, UINT message, WPARAM, LPARAM, LRESULT *result) {
            *result = 77;
            // 77 is written even for a message that is not claimed; it counts as the answer only
            // when this returns true.
            return message == recording.handledMessage;
        },
    .reloadSystemFonts = [](KavolinEngine *) { record("fonts"); },
};

/// Left, top, width and height.
std::array<LONG, 4> boundsOf(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

bool takeQuitMessage()
{
    MSG message;
    // Messages ahead of WM_QUIT are thrown away, not dispatched. The quit message itself is
    // removed too, so that the next call does not find it again.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message == WM_QUIT)
            return true;
    return false;
}

class MainWindow : public testing::Test {
protected:
    MainWindow()
    {
        // Clears what the test before left, its closing "destroy" included, before the new window
        // can record anything.
        recording = {};
        AppProject project(dataFolder);
        project.arguments = {"a", "b"};
        window.emplace(&library, project);
    }

    bool create() { return window->create(L"Test", {10, 10}, {1280, 720}); }
    LRESULT send(UINT message, LPARAM lparam = 0) { return SendMessageW(window->windowHandle(), message, 0, lparam); }

    // Optional, so that a test can destroy the window early and look at what is left.
    std::optional<ViewHostWindow> window;
};

TEST_F(MainWindow, StartsTheEngineInOrderAndShowsItselfWithTheFirstFrame)
{
    ASSERT_TRUE(create());
    EXPECT_THAT(recording.calls, ElementsAre(R"(engine data\assets a b)", "controller", "registrar", "drops", "content",
                                             "next frame", "redraw"));
    // create() alone leaves the window hidden; the callback for the next frame is what shows it.
    EXPECT_FALSE(IsWindowVisible(window->windowHandle()));
    recording.onNextFrame();
    EXPECT_TRUE(IsWindowVisible(window->windowHandle()));
}

TEST_F(MainWindow, IsScaledToItsMonitor)
{
    // 96 dpi is full size. 168 / 96 = 1.75 turns 1280 into 2240, and 10 into 17.5, which is cut to
    // 17.
    const std::pair<UINT, std::array<LONG, 4>> cases[] = {
        {96, {10, 10, 1280, 720}}, {120, {12, 12, 1600, 900}}, {168, {17, 17, 2240, 1260}}};
    for (const auto &[dpi, bounds] : cases) {
        recording.dpi = dpi;
        ASSERT_TRUE(create());
        EXPECT_EQ(boundsOf(window->windowHandle()), bounds);
    }
    // Each later create() lets go of the controller before it, and the third is still held: two
    // releases for three windows.
    EXPECT_EQ(std::ranges::count(recording.calls, "destroy"), 2);
}

TEST_F(MainWindow, TakesTheSuggestedPlaceOnAnotherMonitorAndKeepsTheViewFillingIt)
{
    ASSERT_TRUE(create());
    const RECT suggested{40, 50, 940, 650};
    send(WM_DPICHANGED, reinterpret_cast<LPARAM>(&suggested));

    EXPECT_THAT(boundsOf(window->windowHandle()), ElementsAre(40, 50, 900, 600));
    const RECT client = window->clientRect();
    // The view's bounds are in screen coordinates, unlike clientRect(), so only its size is
    // compared.
    EXPECT_THAT(boundsOf(recording.view), ElementsAre(testing::_, testing::_, client.right, client.bottom));
}

TEST_F(MainWindow, OffersMessagesToTheControllerFirst)
{
    ASSERT_TRUE(create());
    recording.calls.clear();
    recording.handledMessage = WM_CLOSE;

    // The controller claims WM_CLOSE, so its 77 is the answer and the window stays open.
    // WM_FONTCHANGE is not claimed and reaches the host's own handling.
    EXPECT_EQ(send(WM_CLOSE), 77);
    send(WM_FONTCHANGE);
    EXPECT_TRUE(IsWindow(window->windowHandle()));
    EXPECT_THAT(recording.calls, ElementsAre("fonts"));
}

TEST_F(MainWindow, ClosingReleasesTheControllerOnceAndQuitsOnlyWhenAsked)
{
    for (const bool quit : {false, true}) {
        ASSERT_TRUE(create());
        // Cleared in each round, so that the one "destroy" expected at the end is that of the last
        // WM_CLOSE; window.reset() must not add another.
        recording.calls.clear();
        window->setQuitWhenClosed(quit);
        send(WM_CLOSE);
        EXPECT_EQ(takeQuitMessage(), quit);
    }

    // The window class outlasts a closed window and goes only with the object that owns it.
    WNDCLASSW found;
    EXPECT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), windowClassName, &found));
    window.reset();
    EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), windowClassName, &found));
    EXPECT_THAT(recording.calls, ElementsAre("destroy"));
}

TEST_F(MainWindow, FailsUnseenWithoutAController)
{
    recording.controllerFails = true;
    EXPECT_FALSE(create());
    // The top-level window exists even though create() failed; it must stay hidden and go with its
    // owner.
    const HWND handle = window->windowHandle();
    EXPECT_FALSE(IsWindowVisible(handle));
    window.reset();
    EXPECT_FALSE(IsWindow(handle));
}

TEST(RealView, IsAChildThatTakesDropsAndSurvivesAChangeOfFonts)
{
    const AppProject project(dataFolder);
    ViewHostWindow window(loadEngineLibrary(project), project);
    ASSERT_TRUE(window.create(L"Test", {10, 10}, {1280, 720}));
    window.setQuitWhenClosed(true);
    const HWND view = GetWindow(window.windowHandle(), GW_CHILD);
    EXPECT_EQ(GetWindowLongW(view, GWL_STYLE) & (WS_CHILD | WS_POPUP), WS_CHILD);
    // OLE keeps this property on a window that is registered as a drop target.
    EXPECT_TRUE(GetPropW(view, L"OleDropTargetInterface"));

    SendMessageW(window.windowHandle(), WM_FONTCHANGE, 0, 0);
    // Runs until the first frame makes the window visible, then closes it. With
    // setQuitWhenClosed(true) that posts WM_QUIT, on which GetMessageW returns 0 and the loop
    // ends.
    for (MSG message; GetMessageW(&message, nullptr, 0, 0);) {
        DispatchMessageW(&message);
        if (IsWindowVisible(window.windowHandle()))
            SendMessageW(window.windowHandle(), WM_CLOSE, 0, 0);
    }
    EXPECT_FALSE(IsWindow(view));
}

TEST(CommandLine, ArgumentsKeepTheirPlacesInUtf8)
{
    EXPECT_THAT(readCommandLineArguments(L"app.exe"), IsEmpty());
    // A lone surrogate is not valid UTF-16. The argument that holds it becomes empty instead of
    // being dropped, so that b stays fourth.
    EXPECT_THAT(readCommandLineArguments(L"app.exe a \"บัญชี ปี\" x\xD800 b"), ElementsAre("a", "บัญชี ปี", "", "b"));
}

} // namespace
} // namespace host

#endif
