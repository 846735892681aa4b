/*
 * Lays out the health check page and ties its widgets to HealthCheckPageState. Control runs in a
 * circle: buttons, chips, picker and cards call the state, and refresh callbacks then read the
 * state back into the widgets. The body is one slot that holds findings, a progress card or a
 * hint, depending on the tab and on which results exist. The chosen category lives in the state,
 * so it survives when the body is replaced.
 */
#include "app/tax/health/health_check_page.h"

#include "app/tax/health/findings_view.h"
#include "app/widgets/cards.h"
#include "app/widgets/inputs.h"
#include "app/widgets/period_picker.h"

#include <QProgressBar>
#include <QScrollArea>

namespace kavolin {

HealthCheckPage::HealthCheckPage(std::shared_ptr<HealthCheckPageState> pageState) : View(std::move(pageState))
{
    state().autoRun();
    // The page may outlive a single visit, so the request for an automatic check is looked at
    // again when a module is opened, not just at construction. Passing this as the context object
    // ends the connection together with the page.
    connect(&state().context(), &PageContext::moduleOpened, this, [this] { state().autoRun(); });

    auto *guide =
        new NoFolderGuide("ช่วยตรวจสุขภาพข้อมูลบริษัทแบบอ่านอย่างเดียว เช็กสต๊อกติดลบ บิลยังไม่ลงบัญชี เลขผู้เสียภาษี และจุดเสี่ยงภาษีก่อนยื่น",
                          "กดปุ่ม \"เลือกโฟลเดอร์ Express ตอนนี้\" แล้วกลับมาคลิกปุ่ม \"เริ่มตรวจสุขภาพ\"",
                          [this] { state().context().chooseDataFolder(); });
    setContent(scrollingPage({buildHeader(), rebuilt([this] { return state().tab(); }, [this] { return buildSteps(); }),
                              shownWhen(guide, [this] { return !state().hasFolder(); }), buildTabRow(), buildBody()}));
}

QWidget *HealthCheckPage::buildHeader()
{
    // One button serves both tabs, so the tab is looked up at the click and not when the button is
    // built. The returned task is dropped: a QCoro task starts at once and runs on without its
    // handle. The label is empty because the refresh callback supplies it.
    Button *run =
        filledButton({}, "play_arrow", [this] { onRadarTab() ? state().runRadarScan() : state().runHealthCheck(); });
    // busy() covers both kinds of run, so a radar scan also blocks the button on the health tab,
    // and the other way round.
    onRefresh([run, this] {
        run->setLabel(state().busy() ? "กำลังสแกน..." : onRadarTab() ? "สแกนความเสี่ยงภาษี" : "เริ่มตรวจสุขภาพ");
        run->setSpinning(state().busy());
        run->setEnabled(!state().busy());
    });
    // The export functions dereference the result without a check. They rely on this button being
    // shown just while hasResult() holds for the current tab.
    Button *save = outlinedButton("ส่งออก Excel", "file_download", [this] {
        onRadarTab() ? state().exportRadarWorkbook() : state().exportHealthWorkbook();
    });
    return pageHeader("health_and_safety", "ตรวจสุขภาพข้อมูล & ความเสี่ยงภาษี",
                      "ตรวจสอบแบบอ่านอย่างเดียว ไม่แก้ไขข้อมูลใด ๆ ใน Express")
        ->add(row({run, shownWhen(save, [this] { return hasResult(); })})->spacing(theme::smallGap));
}

QWidget *HealthCheckPage::buildSteps()
{
    if (onRadarTab())
        return new StepBar({"เลือกงวดเดือน/ปี (พ.ศ.)", "กดสแกนความเสี่ยงภาษี", "ส่งออกรายงาน Excel"});
    return new StepBar({"กดปุ่มเริ่มตรวจสุขภาพ", "คลิกการ์ดเพื่อดูรายละเอียด", "ส่งออกรายงาน Excel"});
}

QWidget *HealthCheckPage::buildTabRow()
{
    using Tab = HealthCheckPageState::Tab;
    auto *tabs = new ChoiceChips({{"สุขภาพข้อมูล (4 จุด)", int{Tab::Health}}, {"ความเสี่ยงภาษีก่อนยื่น", int{Tab::Radar}}},
                                 [this](const QVariant &tab) { state().selectTab(Tab(tab.toInt())); });
    auto *period = new PeriodPicker({.currentYear = state().year(),
                                     .onYearChanged = [this](int year) { state().selectYear(year); },
                                     .onMonthChanged = [this](int month) { state().selectMonth(month); }});
    // Copies the two pointers, because the local variables are gone when the callback runs. Chips
    // and picker take their values from the state, so a change made elsewhere shows up here too.
    onRefresh([=, this] {
        tabs->setValue(int{state().tab()});
        period->setPeriod(state().year(), state().month());
    });
    // At the top, the chips stay under the pointer when the picker appears.
    return row({grow(tabs), shownWhen(period, [this] { return onRadarTab(); })})->alignTop();
}

// The key lists what decides the content of the body. Results are shared pointers and compare by
// address, so a repeated check brings a new view even if it finds the same. The selected category
// is left out on purpose of the key's role: a click then changes the table inside the existing
// view instead of replacing the view.
QWidget *HealthCheckPage::buildBody()
{
    const auto key = [this] {
        // Stays false while an older result exists, so a repeated check leaves the old findings on
        // screen until the new ones arrive. buildHealthTab tests in the same order and must keep
        // agreeing with this.
        const bool showsProgress = !onRadarTab() && !hasResult() && state().isCheckingThisCompany();
        return std::tuple(state().tab(), state().healthResult(), state().radarResult(), showsProgress,
                          state().firmSummary());
    };
    Slot *body = rebuilt(key, [this] { return onRadarTab() ? buildRadarTab() : buildHealthTab(); });
    onRefresh([body, this] {
        // A new FindingsView has no table until select is called, which happens here. The cast
        // gives null for the progress card and the hints, which are skipped.
        if (auto *findings = dynamic_cast<FindingsView *>(body->content()))
            findings->select(state().selectedCategory());
    });
    return body;
}

QWidget *HealthCheckPage::buildHealthTab()
{
    if (const auto result = state().healthResult())
        return new FindingsView(healthReport(*result), categorySelector());
    if (state().isCheckingThisCompany())
        return buildProgressCard();
    return card({emptyState("health_and_safety",
                            "กดปุ่ม \"เริ่มตรวจสุขภาพ\" ด้านบน เพื่อสแกนสต๊อกติดลบ บิลยังไม่ลงบัญชี ภาษีซื้อค้างดึง และเลขผู้เสียภาษีผิด")});
}

// The result was looked up by the state's year and month, so passing the same two to radarReport
// keeps the title true to the data. A running scan has no card of its own here; the run button
// shows it.
QWidget *HealthCheckPage::buildRadarTab()
{
    if (const auto result = state().radarResult())
        return new FindingsView(radarReport(*result, state().year(), state().month()), categorySelector());
    return card({emptyState("radar", "เลือกงวดเดือน/ปี (พ.ศ.) แล้วกด \"สแกนความเสี่ยงภาษี\" เพื่อเทียบยอด ภ.พ.30 กับบัญชีแยกประเภท "
                                     "เงินสดติดลบรายวัน ใบกำกับภาษีซื้อซ้ำ/ใกล้หมดอายุ 6 เดือน และค่าใช้จ่ายที่อาจลืมหัก ณ ที่จ่าย")});
}

QWidget *HealthCheckPage::buildProgressCard()
{
    const auto summary = state().firmSummary();
    const QString title = summary && !summary->companyName.isEmpty()
                              ? "กำลังดึงรายละเอียดทีละรายการ — " + summary->companyName
                              : "กำลังตรวจสุขภาพข้อมูล Express...";
    const QString line = summary ? "แสดงยอดสรุปที่สแกนไว้แล้วด้านล่าง ขณะดึงรายชื่อสินค้าและเลขที่เอกสารทีละแถว (ครั้งต่อไปไม่ต้องรอใหม่)"
                                 : "กำลังอ่านสต๊อกติดลบ บิลยังไม่ลงบัญชี ภาษีซื้อค้างดึง และเลขผู้เสียภาษี 13 หลัก";
    Box *progress = card({stack({label(title, TextStyle::Heading), label(line, TextStyle::Muted)}), progressBar()});
    // Without a summary from the dashboard there are no counts to show, and the card keeps to its
    // text and progress bar.
    if (summary) {
        auto *cards = new CategoryCards(pendingHealthCategories(*summary), categorySelector());
        const auto showSelection = [cards, this] { cards->select(state().selectedCategory()); };
        // These cards sit outside a FindingsView, so the refresh in buildBody doesn't reach them
        // and they need their own connection. With cards as the context object it ends when the
        // card is replaced; otherwise the callback would use a dead pointer.
        connect(&state(), &PageState::changed, cards, showSelection);
        // The signal reports later changes, so the present choice has to be set once by hand.
        showSelection();
        progress->add(cards);
    }
    return progress;
}

// Just records the index in the state. Pending and finished health categories come from the same
// list, so a card chosen during loading stays the chosen one afterwards.
std::function<void(int)> HealthCheckPage::categorySelector()
{
    return [this](int category) { state().selectCategory(category); };
}

} // namespace kavolin
