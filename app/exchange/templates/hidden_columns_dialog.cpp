/*
 * Shows a tick box for each column of a module and gives back the names left unticked. The boxes
 * and the coroutine share one list, which each tick edits at once; it starts as the caller's names
 * and is handed out only when the dialog is accepted, so cancelling leaves no trace.
 */
#include "app/exchange/templates/hidden_columns_dialog.h"

#include "app/exchange/guide/field_guide.h"
#include "app/widgets/button.h"
#include "app/widgets/dialog.h"
#include "app/widgets/inputs.h"
#include "app/widgets/label.h"

namespace kavolin {

namespace {

QWidget *columnChoice(const FieldGuideEntry &guide, const std::shared_ptr<QStringList> &hidden)
{
    // Removing before appending keeps a name in the list at most once and moves it to the end:
    // with a and b hidden, ticking and unticking a gives b, a.
    QCheckBox *shown = checkBox(guide.field.toUpper() + " — " + guide.meaning, [hidden, name = guide.field](bool on) {
        hidden->removeAll(name);
        if (!on)
            hidden->append(name);
    });
    // A required column shows as ticked and locked even if the given names contain it.
    shown->setChecked(guide.required || !hidden->contains(guide.field));
    shown->setEnabled(!guide.required);

    constexpr int underTheTitle = 28;
    Label *note = label(guide.required ? "ช่องบังคับ (ไม่สามารถซ่อนได้)" : guide.maxLength, TextStyle::Muted);
    return stack({shown, row({space(underTheTitle), grow(note)})->spacing(0)});
}

} // namespace

QCoro::Task<std::optional<QStringList>> askHiddenColumns(QWidget *owner, ExpressModule module, ScanResult scan,
                                                         QStringList hiddenNames)
{
    auto *dialog =
        new Dialog(owner, {.title = "เลือกคอลัมน์ Excel — " + module.title, .glyph = "view_column", .width = 720});
    // Shared ownership, because the tick boxes' callbacks hold the list as well as this coroutine.
    const auto hidden = std::make_shared<QStringList>(std::move(hiddenNames));
    dialog->body()->spacing(theme::smallGap);
    for (const FieldGuideEntry &guide : fieldGuidesOf(module, scan))
        dialog->body()->add(columnChoice(guide, hidden));
    dialog->addCancelButton();
    dialog->addButton(filledButton("บันทึกการเลือกคอลัมน์", "save", [dialog] { dialog->accept(); }));

    if (co_await showDialog(dialog))
        co_return *hidden;
    co_return std::nullopt;
}

} // namespace kavolin
