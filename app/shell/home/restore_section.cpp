/*
 * Lists the restore points held by ShellState and lets the user go back to one of them. The first
 * three are shown until the user asks for all, a choice that ShellState keeps. A card's button
 * opens a question and hands its answer, still pending, to restoreWithConfirmation, which does the
 * restoring and reads the points again; the section itself touches no files.
 */
#include "app/shell/home/restore_section.h"

#include "app/foundation/text_formats.h"
#include "app/widgets/cards.h"
#include "app/widgets/dialog.h"

namespace kavolin {

namespace {

constexpr int pointsShownAtFirst = 3;

// Filling %1 to %3 in a single arg call keeps a percent sign inside an inserted text from being
// taken for a placeholder.
Question restoreConfirmDialog(const RestorePoint &point)
{
    return {
        .title = "ยืนยันการกู้คืนข้อมูลสำรอง Express",
        .glyph = "restore",
        .text = QString("ต้องการกู้คืนไฟล์ฐานข้อมูลจากชุดสำรองวันที่ %1\n"
                        "(%2 ไฟล์ · ขนาด %3) กลับเข้าโฟลเดอร์บริษัท Express ใช่หรือไม่?\n\n"
                        "• กรุณาปิดโปรแกรม Express บนทุกเครื่องก่อนกดยืนยัน\n"
                        "• ระบบจะสำรองข้อมูลปัจจุบันเก็บไว้ให้ก่อนเขียนทับเสมอ (pre_restore)")
                    .arg(formatRestorePointTime(point), QString::number(point.fileCount), formatFileSize(point)),
        .yes = "ยืนยันกู้คืนข้อมูล",
        .yesGlyph = "restore",
        .tone = Tone::Warning,
    };
}

} // namespace

RestoreSection::RestoreSection(std::shared_ptr<ShellState> shell) : View(std::move(shell))
{
    // Busy belongs in the tuple because buildPointCard reads it just once, while setting up the
    // button.
    Slot *list =
        rebuilt([this] { return std::tuple(state().restorePoints(), state().showAllRestorePoints(), state().busy()); },
                [this] { return buildList(); });
    setContent(new StepCard("↺", "ย้อนกลับข้อมูล (กู้คืนจากไฟล์สำรองก่อนนำเข้า)", list));
}

QWidget *RestoreSection::buildList()
{
    const QList<RestorePoint> &points = state().restorePoints();
    if (points.isEmpty()) {
        return label("ยังไม่มีไฟล์สำรอง — ทุกครั้งก่อนนำเข้าเอกสารชุดใหม่ "
                     "โปรแกรมจะสำรองข้อมูลเดิมเก็บไว้ให้ในโฟลเดอร์บริษัทนี้โดยอัตโนมัติ (ย้อนหลัง 14 วัน)",
                     TextStyle::Muted);
    }

    Box *list = column({new Notice(Tone::Success,
                                   "ไฟล์ด้านล่างคือ \"จุดสำรองอัตโนมัติ\" ที่โปรแกรมเก็บไว้ให้ในโฟลเดอร์บริษัทนี้ทุกครั้งก่อนนำเข้าข้อมูลใหม่ "
                                   "หากต้องการย้อนกลับไปก่อนการนำเข้าครั้งไหน กดปุ่ม \"ย้อนกลับเป็นชุดนี้\" ได้เลย "
                                   "(ระบบจะสำรองข้อมูลปัจจุบันกันพลาดให้อีก 1 ชุดก่อนเสมอ)",
                                   "verified_user")});
    const bool showAll = state().showAllRestorePoints();
    // A length of -1 makes mid return the whole list. With five points, three cards come first and
    // the button below offers all 5; with exactly three there is no button.
    for (const RestorePoint &point : points.mid(0, showAll ? -1 : pointsShownAtFirst))
        list->add(buildPointCard(point));
    if (points.size() > pointsShownAtFirst) {
        list->add(quietButton(showAll ? "ย่อรายการ" : "ดูจุดสำรองทั้งหมด (" + formatCount(points.size()) + " ชุด)",
                              showAll ? "expand_less" : "expand_more",
                              [this] { state().toggleShowAllRestorePoints(); }));
    }
    return list->spacing(theme::smallGap);
}

QWidget *RestoreSection::buildPointCard(const RestorePoint &point)
{
    // A pre-restore point is the copy made just before an earlier restore. Its tone, icon and
    // title set it apart from the copies made before imports.
    const Tone tone = point.isPreRestore ? Tone::Warning : Tone::Neutral;
    const QString title =
        "สำรองเมื่อ " + formatRestorePointTime(point) + (point.isPreRestore ? "  (กันพลาดก่อนย้อนกลับ)" : "");
    const QString size = formatCount(point.fileCount) + " ไฟล์  ·  ขนาด " + formatFileSize(point);
    // The handler keeps its own copy of the point, because connecting a folder clears or replaces
    // the list that `point` refers into.
    Button *restore = outlinedButton("ย้อนกลับเป็นชุดนี้", "restore", [this, point] {
        state().restoreWithConfirmation(point, confirm(this, restoreConfirmDialog(point)));
    });
    // setEnabled returns nothing, so it has to come last in the chain.
    restore->compact()->tone(Tone::Warning)->setEnabled(!state().busy());
    return row({new Icon(point.isPreRestore ? "shield" : "history", tone, 24),
                grow(stack({label(title, TextStyle::Strong), label(size, TextStyle::Muted)})), restore})
        ->padding(theme::gap, theme::smallGap)
        ->tone(tone);
}

} // namespace kavolin
