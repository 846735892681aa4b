/*
 * Lays out the main window: the sidebar on the left, and on the right a column of progress strip,
 * top bar, status banner and open page. The parts work on one ShellState. The page is built anew
 * when the module key changes, while the rest is built once and refreshed in place.
 */
#include "app/shell/window/main_shell.h"

#include "app/shell/window/page_switch.h"
#include "app/shell/window/sidebar.h"
#include "app/shell/window/top_bar.h"
#include "app/widgets/cards.h"
#include "app/widgets/inputs.h"

#include <QProgressBar>

namespace kavolin {

MainShell::MainShell(const std::shared_ptr<ShellState> &shell) : View(shell)
{
    // The builder captures the shared pointer itself, because buildPage needs to pass it on to the
    // home page.
    Slot *page = rebuilt([this] { return state().moduleKey(); }, [shell] { return buildPage(shell); });
    Box *right = stack({buildProgressBar(), new TopBar(shell), divider(), buildStatusBanner(), grow(page)});
    // Ignored makes the layout disregard the column's width hint, so a wide page cannot push the
    // window wider.
    right->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    setContent(row({new Sidebar(shell), grow(right)})->spacing(0));
}

QWidget *MainShell::buildProgressBar()
{
    // The strip keeps its height when idle, so that the page does not jump.
    Box *strip = stack({shownWhen(progressBar(), [this] { return state().busy(); })});
    strip->surface(theme::surface, theme::clear, 0)->setFixedHeight(theme::tightGap);
    return strip;
}

QWidget *MainShell::buildStatusBanner()
{
    auto *banner = new Notice;
    banner->message()->maxLines(5);
    Button *showFile = quietButton("เปิดโฟลเดอร์ไฟล์", "folder_open",
                                   [this] { state().environment().showFile(state().lastSavedFile()); });
    // Both conditions are needed: the path of an earlier save may still be set when an error is
    // shown, and the button would not belong to that message.
    banner->add(shownWhen(showFile->compact()->tone(Tone::Success),
                          [this] { return !state().statusIsError() && !state().lastSavedFile().isEmpty(); }));
    banner->add(iconButton("close", "ปิดข้อความ", [this] { state().dismissStatus(); }));
    banner->padding(theme::gap, theme::tightGap, theme::tightGap, theme::tightGap);
    onRefresh(
        [=, this] { banner->set(state().statusIsError() ? Tone::Danger : Tone::Success, state().statusMessage()); });
    return shownWhen(stack({banner})->padding(theme::pageMargin, theme::smallGap, theme::pageMargin, theme::tightGap),
                     [this] { return !state().statusMessage().isEmpty(); });
}

} // namespace kavolin
