/*
 * Turns a PageManual into a dialog and supplies the button that opens it. The constructor fills
 * the dialog from top to bottom: the summary, the numbered steps, then the buttons and tips if the
 * page has them. The manual is read while the constructor runs and no reference to it is kept, so
 * the help button can pass the temporary that its function returns.
 */
#include "app/shell/help/manual_dialog.h"

#include "app/widgets/cards.h"

namespace kavolin {

ManualDialog::ManualDialog(QWidget *owner, const PageManual &manual)
    : Dialog(owner, {.title = manual.title,
                     .subtitle = "คู่มือวิธีใช้งาน",
                     .glyph = "menu_book",
                     .width = 700,
                     .closeTip = "ปิดคู่มือ",
                     .dark = true})
{
    body()->spacing(theme::smallGap)->add(panel(Tone::Success, {label(manual.summary)}));

    body()->add(space(theme::tightGap))->add(label("ขั้นตอนการใช้งาน", TextStyle::Heading));
    for (qsizetype index = 0; index < manual.steps.size(); ++index)
        body()->add(row({Icon::disc(QString::number(index + 1), Tone::Brand, 22), grow(label(manual.steps[index]))})
                        ->alignTop());

    if (!manual.buttons.isEmpty())
        body()->add(space(theme::tightGap))->add(label("ปุ่มแต่ละปุ่มทำหน้าที่อะไร", TextStyle::Heading));
    // An empty list adds nothing here, and the check above leaves out its heading too.
    for (const auto &[name, description] : manual.buttons) {
        body()->add(panel(Tone::Neutral, {label("• " + name, TextStyle::Strong), label(description, TextStyle::Muted)})
                        ->spacing(0)
                        ->padding(theme::sectionGap, theme::smallGap));
    }

    if (!manual.tips.isEmpty()) {
        Box *tips = panel(Tone::Warning, {cardHeading("lightbulb", "ข้อควรรู้เพิ่มเติม", Tone::Warning)});
        for (const QString &tip : manual.tips)
            tips->add(label("– " + tip));
        body()->add(tips);
    }
    addButton(filledButton("ปิดคู่มือ", {}, [this] { accept(); }));
}

// `manual` is moved into the press handler, so whatever it captures must live as long as the
// button.
HelpButton::HelpButton(std::function<PageManual()> manual)
    : Button(Look::Outlined, "วิธีใช้หน้านี้", "help_outline",
             [this, manual = std::move(manual)] { showDialog(new ManualDialog(this, manual())); })
{
    compact();
}

} // namespace kavolin
