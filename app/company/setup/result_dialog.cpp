/*
 * Builds the success dialog from a finished SetupOutcome: the company and its folder, a list of
 * what was written, a notice of what the workbook still holds, and the next step in Express. The
 * two helpers turn the outcome into widgets, and resultDialog stacks them and returns the user's
 * choice to open the company or close.
 */
#include "app/company/setup/result_dialog.h"

#include "app/company/setup/company_setup_page_state.h"
#include "app/foundation/text_formats.h"
#include "app/widgets/cards.h"
#include "app/widgets/dialog.h"

namespace kavolin {

namespace {

QWidget *whatWasWritten(const SetupOutcome &setup)
{
    // The 27 is plain text and equals the number of rows in defaultAccountBindings, so a binding
    // added or removed there has to be followed here.
    Box *lines = column({label("• บันทึกข้อมูลบริษัท + ผูกบัญชีระบบ (27 ช่อง) แล้ว")})->spacing(theme::tightGap);
    if (const auto &start = setup.periodStart)
        lines->add(label("• ตั้งค่างวดบัญชี 24 งวด เริ่ม " + formatMonthThai(start->year(), start->month()) + " แล้ว"));
    // A count of 0 drops the line, so a set-up without a workbook claims no import.
    if (const auto count = setup.workbook.glAccounts.size())
        lines->add(label("• นำเข้าผังบัญชี (GLACC): " + formatThousands(count) + " รายการ"));
    if (const auto count = setup.workbook.bankAccounts.size())
        lines->add(label("• นำเข้าบัญชีธนาคาร (BKMAS): " + formatThousands(count) + " บัญชี"));
    return lines;
}

QWidget *whatIsLeft(const SetupWorkbook &book)
{
    // Customers, suppliers and products are counted by the workbook reader but not written by the
    // set-up. One row in any of the three is enough for the notice; otherwise the result is null.
    if (book.customers.isEmpty() && book.suppliers.isEmpty() && book.products.isEmpty())
        return nullptr;
    return new Notice(Tone::Warning,
                      QString("หมายเหตุ: ในไฟล์ Excel มีลูกค้า %1 · ผู้ขาย %2 · สินค้า %3 รายการ\n"
                              "สามารถนำเข้าต่อได้ที่เมนู \"นำเข้า Excel → Express\" (ข้อมูลหลัก) หลังเปิดเข้าบริษัทนี้ครับ")
                          .arg(book.customers.size())
                          .arg(book.suppliers.size())
                          .arg(book.products.size()));
}

} // namespace

// Not a coroutine itself: the outcome is read in full before the dialog's task is returned.
QCoro::Task<bool> resultDialog(QWidget *owner, const SetupOutcome &setup)
{
    auto *dialog = new Dialog(owner, {.title = "ตั้งค่าบริษัทเรียบร้อยแล้ว", .glyph = "check_circle", .tone = Tone::Success});
    dialog->body()
        ->add(stack(
            {label("บริษัท: " + setup.thaiName, TextStyle::Strong), label("โฟลเดอร์: " + setup.target, TextStyle::Muted)}))
        ->add(whatWasWritten(setup))
        ->add(whatIsLeft(setup.workbook))
        ->add(label("ขั้นตอนใน Express: เปิดโปรแกรม Express → เพิ่มรายชื่อบริษัทชี้มาที่โฟลเดอร์ด้านบน ก็ใช้งานต่อได้ทันทีครับ",
                    TextStyle::Muted));
    dialog->addCancelButton("ปิด");
    dialog->addButton(filledButton("เปิดบริษัทนี้เลย", "login", [dialog] { dialog->accept(); }));
    return showDialog(dialog);
}

} // namespace kavolin
