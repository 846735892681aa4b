/*
 * A small quiet button whose click handler keeps its own copies of the title and body, for the
 * dialog it opens later.
 */
#include "app/widgets/help_tip.h"

#include "app/widgets/dialog.h"

namespace kavolin {

HelpTip::HelpTip(const QString &title, const QString &body, Tone iconColor)
    : Button(Look::Quiet, {}, "help_outline", [this, title, body] {
          confirm(this, {.title = title, .glyph = "info_outline", .text = body, .yes = "เข้าใจแล้ว", .no = {}});
      })
{
    tone(iconColor)->tip(title + "\n(กดเพื่ออ่านคำอธิบายละเอียด)")->setFixedSize(28, 28);
}

} // namespace kavolin
