/*
 * Builds the warning dialog that lists the fields a set-up would add or replace, with the present
 * and the coming value of each, and hands back the user's answer. The rows follow the SetupChange
 * entries in the order given, and the sentence above the table is worded by whether any entry
 * belongs to a new row. Nothing is written here; the caller acts on the answer.
 */
#include "app/company/setup/overwrite_question.h"

#include "app/widgets/button.h"
#include "app/widgets/data_table.h"
#include "app/widgets/dialog.h"
#include "app/widgets/label.h"

namespace kavolin {

QCoro::Task<bool> overwriteQuestion(QWidget *owner, const QString &folder, const QList<SetupChange> &changes)
{
    auto *dialog = new Dialog(owner, {.title = "ยืนยันการแก้ข้อมูลบริษัทที่มีเอกสารแล้ว",
                                      .subtitle = folder,
                                      .glyph = "warning_amber",
                                      .tone = Tone::Warning,
                                      .width = 960});
    auto *table = new DataTable({{"ตาราง", 140}, {"รหัส", 75}, {"ช่อง"}, {"ตอนนี้"}, {"หลังบันทึก"}}, 8);
    // The list is captured by value because the table can ask for cells after this call has
    // returned, when the caller's list may be gone.
    table->setRows(int(changes.size()), [changes](int row, int column) {
        const SetupChange &change = changes[row];
        switch (column) {
        case 0:
            return TableCell{.text = change.table};
        case 1:
            return TableCell{.text = change.code};
        case 2:
            return TableCell{.text = change.field};
        case 3:
            // A new row is tested first, so that a row which is not there yet reads differently
            // from a field that is there but empty.
            return TableCell{.text = change.isNewRow        ? "(ยังไม่มี)"
                                     : change.now.isEmpty() ? "(ว่าง)"
                                                            : change.now,
                             .tone = Tone::Neutral};
        default:
            return TableCell{.text = change.after.isEmpty() ? "(ว่าง)" : change.after, .bold = true};
        }
    });
    // Decides the verb alone. The figure stays the number of fields: three changes, one of them in
    // a new row, read as "เพิ่มหรือแทนที่ 3 ช่อง".
    const auto added = std::ranges::count_if(changes, [](const SetupChange &change) { return change.isNewRow; });
    const QString what =
        added == 0 ? QString("แทนที่ %1 ช่อง").arg(changes.size()) : QString("เพิ่มหรือแทนที่ %1 ช่อง").arg(changes.size());
    dialog->body()
        ->add(label(QString("บริษัทนี้มีเอกสารแล้ว การบันทึกจะ%1ต่อไปนี้ "
                            "โปรดตรวจว่าเป็นของบริษัทนี้จริงก่อนบันทึก")
                        .arg(what)))
        ->add(table);
    dialog->addCancelButton("ยังไม่บันทึก");
    dialog->addButton(filledButton("บันทึกทับข้อมูลเดิม", "save", [dialog] { dialog->accept(); })->tone(Tone::Warning));
    return showDialog(dialog);
}

} // namespace kavolin
