/*
 * Shows three steps with their progress and derives from ShellState which of them are done.
 * Nothing is stored here: doneSteps works out the answer at each refresh, and both the badge with
 * its bar and the single rows read it from there.
 */
#include "app/shell/home/start_checklist.h"

#include "app/widgets/cards.h"
#include "app/widgets/inputs.h"

#include <QProgressBar>

namespace kavolin {

namespace {

struct Step {
    const char *title;
    const char *whileOpen;
    const char *whenDone;
    const char *buttonWhileOpen;
    const char *buttonWhenDone;
    const char *pageKey; ///< None for the step that chooses the folder.
};

// The order is shared with doneSteps and with the index given to buildStep: 0 is the folder, 1 the
// health check, 2 the first task. Another step would also need a place there and in the counts of
// 3.
constexpr Step steps[] = {
    {"เชื่อมต่อโฟลเดอร์ Express", "กดเลือกโฟลเดอร์ที่เก็บข้อมูลบริษัท (โฟลเดอร์ที่มีข้อมูลบัญชีของลูกค้า)",
     "เชื่อมต่อแล้ว — โปรแกรมจะจำโฟลเดอร์นี้ไว้ให้ทุกครั้งที่เปิดใหม่", "เลือกโฟลเดอร์", "เปลี่ยนบริษัท", nullptr},
    {"เช็กสุขภาพข้อมูลบริษัท", "ตรวจแบบอ่านอย่างเดียว (ไม่แก้ไฟล์ Express) เพื่อเช็กสต๊อกติดลบ ภาษี และจุดเสี่ยง",
     "ตรวจสอบเรียบร้อยแล้ว สามารถกลับมาตรวจซ้ำก่อนยื่นภาษีได้ตลอดเวลา", "เปิดหน้าตรวจ", "เปิดหน้าตรวจ", "health_check"},
    {"เลือกงานที่อยากทำ", "เลือกปุ่มทางลัดยอดนิยมด้านล่าง เช่น นำเข้าบิลขาย กระทบยอดธนาคาร หรือออก 50 ทวิ",
     "พร้อมใช้งานทุกเมนู นำเข้า Excel กระทบยอดธนาคาร พิมพ์ 50 ทวิ และส่งออกภาษี", "นำเข้าบิลขาย", "นำเข้าบิลขาย", "sales_invoice"},
};

} // namespace

StartChecklist::StartChecklist(std::shared_ptr<ShellState> shell) : View(std::move(shell))
{
    auto *badge = new Badge;
    QProgressBar *progress = progressBar(3);
    onRefresh([=, this] {
        // The last two steps do not wait for each other: a connected company with a task chosen
        // but no health check gives true, false, true, so `done` is 2.
        const int done = std::ranges::count(doneSteps(), true);
        badge->set(QString("เสร็จแล้ว %1 / 3 ขั้น").arg(done), done == 3 ? Tone::Success : Tone::Neutral);
        progress->setValue(done);
    });
    setContent(card({cardHeading("checklist", "เช็กลิสต์เริ่มต้น 3 ขั้นตอน")->add(badge), progress, buildStep(0), divider(),
                     buildStep(1), divider(), buildStep(2)}));
}

// Each entry needs a connection, so without one all steps are open. Restore points also count as a
// chosen task; they are read from the company's folder, so step 3 can be done before a task is
// opened in this login.
std::array<bool, 3> StartChecklist::doneSteps() const
{
    const bool connected = state().isConnected();
    return {connected, connected && state().healthCheckDone(),
            connected && (state().taskChosen() || !state().restorePoints().isEmpty())};
}

QWidget *StartChecklist::buildStep(int index)
{
    const Step &step = steps[index];
    Icon *mark = Icon::disc({});
    Label *title = label(step.title, TextStyle::Strong);
    Label *description = label({}, TextStyle::Muted);
    Button *button = outlinedButton({}, {}, [this, &step] {
        if (step.pageKey)
            state().openModule(step.pageKey);
        else
            state().chooseDataFolder();
    });
    button->compact()->setFixedWidth(124);

    onRefresh([=, this, &step] {
        const bool done = doneSteps()[index];
        mark->setGlyph(done ? "check" : QString::number(index + 1), done ? Tone::Teal : Tone::Neutral);
        title->color(done ? theme::colorsOf(Tone::Teal).ink : theme::text);
        description->setText(done ? step.whenDone : step.whileOpen);
        button->setLabel(done ? step.buttonWhenDone : step.buttonWhileOpen);
        // Pages can be opened while work is going on, but the folder cannot be changed then.
        button->setEnabled(step.pageKey || !state().busy());
    });
    return row({mark, grow(stack({title, description})), button});
}

} // namespace kavolin
