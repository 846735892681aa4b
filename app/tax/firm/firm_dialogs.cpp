/*
 * Builds the dashboard's two dialogs and waits for their answers as coroutines. Both take the row
 * by value, because it is needed for as long as the dialog is open. In each, the filled button
 * calls accept(), and only then does the awaited result lead to something: a note for the caller,
 * or the call that opens the health check.
 */
#include "app/tax/firm/firm_dialogs.h"

#include "app/foundation/text_formats.h"
#include "app/widgets/cards.h"
#include "app/widgets/dialog.h"
#include "app/widgets/inputs.h"

#include <QPlainTextEdit>

namespace kavolin {

namespace {

// `tone` matters only for a count above zero. Zero gives a green badge without a number.
QWidget *categoryLine(const QString &title, const QString &description, qint64 count, const QString &unit,
                      Tone tone = Tone::Danger)
{
    return row({grow(stack({label(title, TextStyle::Strong), label(description, TextStyle::Muted)})),
                count > 0 ? new Badge(formatThousands(count) + ' ' + unit, tone) : new Badge("ปกติ", Tone::Success)});
}

// The three numbered checks follow the chosen scope as their texts say and show in red. Unclaimed
// VAT stands apart below the divider in orange, because it has a column of its own in the table.
QWidget *healthDetail(const FirmTaxSummary &summary, const QString &scope, const QString &month)
{
    // Splits the count of the badge on the same line by age: this month, 1 to 6 months, and over 6
    // months.
    const QString ages = "รวมทั้งฐาน · เดือนนี้ " + formatThousands(summary.unclaimedVatCurrent) + " · ค้าง 1–6 เดือน " +
                         formatThousands(summary.unclaimedVat1to6) + " · เกิน 6 เดือน " +
                         formatThousands(summary.unclaimedVatOver6);
    // Shown only when the amount is above zero; otherwise a null takes the place of the label.
    const QString total = "รวมภาษีซื้อค้างดึง: " + formatMoney(summary.unclaimedVatAmount) + " บาท";
    return column({
        new Notice(Tone::Neutral, "ขอบเขตที่กำลังตรวจ: " + scope + " (งวด " + month + ")\n" +
                                      "ยกเว้นเลข 0000000000000 (13 ศูนย์) ของ Express แล้ว"),
        categoryLine("1. สต๊อกสินค้าติดลบ", "สินค้าที่คงเหลือในคลังติดลบ (STLOC.LOCBAL < 0 · ยอดคงเหลือปัจจุบัน)",
                     summary.negativeStockCount, "รายการ"),
        categoryLine("2. บิลยังไม่ผ่านบัญชี (Post GL)", "บิลขาย/ซื้อในช่วง " + scope + " ที่ยังไม่ Post เข้าสมุดรายวันใน Express",
                     summary.unpostedGlCount, "ใบ"),
        categoryLine("3. เลขผู้เสียภาษีว่าง/ผิด 13 หลัก",
                     "รายการ ISTAX ในช่วง " + scope + " ที่ว่างหรือผิดสูตร mod 11 (ไม่นับ 0000000000000)", summary.badTaxIdCount,
                     "รายการ"),
        divider(),
        categoryLine("ภาษีซื้อค้างดึง (แยกคอลัมน์สีส้ม)", ages, summary.unclaimedVatCount, "ใบ", Tone::Warning),
        summary.unclaimedVatAmount > 0 ? label(total, TextStyle::SmallStrong)->tone(Tone::Warning) : nullptr,
    });
}

} // namespace

QCoro::Task<std::optional<QString>> askForNote(QWidget *owner, CompanyRow row)
{
    auto *dialog =
        new Dialog(owner, {.title = "หมายเหตุ / ผู้รับผิดชอบ — " + row.displayName(), .glyph = "edit_note", .width = 600});
    QPlainTextEdit *field = textArea("เช่น พี่นกดูแล · รอเอกสารใบกำกับภาษีจากลูกค้า", row.checklist.note);
    // The note opens with the cursor behind the old text, so that typing adds to it.
    field->moveCursor(QTextCursor::End);
    Box *holder = stack({field});
    // Room for three lines in the field's own font, plus a margin: with a line spacing of 20 that
    // is 60 and the margin.
    holder->setFixedHeight(3 * field->fontMetrics().lineSpacing() + theme::pageMargin);
    dialog->body()->add(holder);
    dialog->addCancelButton();
    dialog->addButton(filledButton("บันทึก", {}, [dialog] { dialog->accept(); }));

    // A QCoro task starts running when it is called, so the dialog is already being shown when the
    // field takes the focus. Awaiting it right here would delay setFocus until the dialog is
    // closed.
    auto saved = showDialog(dialog);
    field->setFocus();
    // An emptied field gives an empty string and not none, which is how a note is deleted. Spaces
    // at the ends are left for editNote to trim.
    co_return co_await saved ? std::optional(field->toPlainText()) : std::nullopt;
}

QCoro::Task<> showHealthDetail(QWidget *owner, CompanyRow row, QString scopeLabel,
                               std::function<void()> onOpenHealthCheck)
{
    auto *dialog = new Dialog(
        owner, {.title = "รายละเอียดจุดตรวจสุขภาพ — " + row.displayName(), .glyph = "health_and_safety", .width = 660});
    // Needs a company that has been scanned: the summary is read without a check.
    dialog->body()->add(healthDetail(*row.summary, scopeLabel, row.monthLabel));
    dialog->addCancelButton("ปิด");
    dialog->addButton(filledButton("เปิดหน้าตรวจสุขภาพบริษัทนี้", "open_in_new", [dialog] { dialog->accept(); }));
    // Runs after the dialog has closed, and not at all if the user just closes it.
    if (co_await showDialog(dialog))
        onOpenHealthCheck();
}

} // namespace kavolin
