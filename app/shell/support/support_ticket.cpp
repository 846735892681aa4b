/*
 * Supplies the categories a ticket can have and turns a filled ticket into the plain text that is
 * sent.
 */
#include "app/shell/support/support_ticket.h"

#include "app/platform/paths.h"

namespace kavolin {

const QStringList &supportCategories()
{
    static const QStringList categories{"นำเข้า/ส่งออกไม่ผ่าน", "ตัวเลขไม่ตรง", "โปรแกรมค้าง/ปิดเอง", "สอบถามวิธีใช้งาน",
                                        "ข้อเสนอแนะ"};
    return categories;
}

QString SupportTicket::likelyCategory() const
{
    // Both texts must equal entries of supportCategories() to the letter, or the dialog has no
    // chip to preselect.
    return lastError.isEmpty() ? "สอบถามวิธีใช้งาน" : "นำเข้า/ส่งออกไม่ผ่าน";
}

QString SupportTicket::text() const
{
    // Empty parts leave no line: without message, error and picture, only category and page
    // remain.
    QStringList lines{"[หมวด: " + category + "]"};
    if (!message.trimmed().isEmpty())
        lines << message.trimmed();
    lines << "[หน้า: " + pageLabel + "]";
    if (!lastError.isEmpty())
        lines << "[error ล่าสุด: " + lastError + "]";
    if (!screenshotPath.isEmpty())
        lines << "[แนบภาพ: " + baseName(screenshotPath) + "]";
    return lines.join('\n');
}

} // namespace kavolin
