/*
 * Words the yes/no questions that come before a commit, before the cancelling of a document and
 * before a column mapping. Each function fills in a dialog request and hands back the task of
 * confirm, so the answer reaches the caller unchanged. Nothing is saved, cancelled or opened here;
 * acting on a yes is left to the caller.
 */
#include "app/exchange/import/import_questions.h"

#include "app/foundation/text_formats.h"
#include "app/widgets/dialog.h"

namespace kavolin {

namespace {

// Gives an empty text when the net value is zero or less, and then the VAT and the account preview
// are left out too. With a net value of 1070 and VAT of 70, a gl_journal gets one line with both
// sums and a second with 1070 as debit and as credit.
QString amountLines(const ExpressModule &module, const PreparedTotals &totals)
{
    static const QStringList previewed{"other_expense", "other_income", "deposit_pay", "deposit_receive", "gl_journal"};
    if (totals.netValue <= 0)
        return {};
    const QString net = formatMoney(totals.netValue);
    QString text = QString("ยอดสุทธิรวม: %1 บาท").arg(net);
    if (totals.vatAmount > 0)
        text += QString(" (VAT %1 บาท)").arg(formatMoney(totals.vatAmount));
    text += '\n';
    // A single arg() replaces every %1, so both sides show the same net value.
    if (previewed.contains(module.key))
        text += QString("สรุปบัญชี (Preview): Dr = %1 บาท | Cr = %1 บาท (สมดุล)\n").arg(net);
    return text;
}

} // namespace

// A plain function, not a coroutine: the text is complete before it returns, so the totals and the
// book need to live only through the call. If it ever waits by itself, these references must
// outlive the wait.
QCoro::Task<bool> confirmCommit(QWidget *owner, const ExpressModule &module, const PreparedTotals &totals,
                                const std::optional<DocumentBook> &book)
{
    QString text = QString("กำลังจะบันทึกข้อมูล \"%1\" จำนวน %2 รายการ\n").arg(module.title).arg(totals.count);
    if (book)
        text += QString("เข้าเล่ม: %1 (%2)\n").arg(book->prefix, book->name);
    // The amounts are either empty or end with a line break, so the extra one leaves exactly one
    // blank line before the note on the backup in both cases.
    text += amountLines(module, totals) + "\nระบบจะสำรองไฟล์ฐานข้อมูล Express ให้อัตโนมัติก่อนบันทึกทุกครั้ง";
    return confirm(owner, {.title = QString("ยืนยันการบันทึก \"%1\" เข้า Express").arg(module.title),
                           .glyph = "save",
                           .text = text,
                           .yes = "ยืนยันบันทึกเลย",
                           .yesGlyph = "check",
                           .tone = Tone::Success,
                           .no = "ยังไม่บันทึก"});
}

// The text warns that a document already used in a payment will be refused, but nothing is checked
// here. The no button says "close the window", because the Thai word for cancel already names the
// yes action.
QCoro::Task<bool> confirmCancel(QWidget *owner, const CommittedDocument &document)
{
    return confirm(owner, {.title = "ยืนยันการยกเลิกเอกสารใน Express",
                           .glyph = "warning_amber",
                           .text = QString("ต้องการยกเลิก \"%1\" เลขที่ %2 ออกจาก Express ใช่หรือไม่?\n\n"
                                           "* หากเอกสารถูกนำไปรับ/จ่ายชำระเงินแล้ว ระบบจะไม่อนุญาตให้ยกเลิก")
                                       .arg(document.kindTitle, document.docnum),
                           .yes = "ยืนยันยกเลิก",
                           .yesGlyph = "delete",
                           .tone = Tone::Danger,
                           .no = "ปิดหน้าต่าง"});
}

QCoro::Task<bool> offerFileToMap(QWidget *owner)
{
    return confirm(
        owner,
        {.title = "จับคู่คอลัมน์ (Shopee / Lazada / TikTok / POS)",
         .glyph = "compare_arrows",
         .text = "ปุ่มนี้ใช้สำหรับไฟล์ Excel ที่ดาวน์โหลดมาจากระบบอื่น (หัวคอลัมน์ไม่ตรงกับแม่แบบของKavolin) โดยระบบจะทำ 2 ขั้น:\n\n"
                 "1. เลือกไฟล์ Excel (.xlsx) หรือ CSV ที่ได้จาก Shopee / Lazada / TikTok / POS\n"
                 "2. หน้าต่างจับคู่คอลัมน์จะเปิดขึ้นให้คุณเชื่อมหัวคอลัมน์ในไฟล์เข้ากับช่องของ Express และบันทึกเป็น \"โปรไฟล์\" ไว้ใช้ครั้งหน้าได้",
         .yes = "เลือกไฟล์ Excel / CSV",
         .yesGlyph = "upload_file"});
}

} // namespace kavolin
