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
                                      .width = 720});
    auto *table = new DataTable({{"ช่อง", 260}, {"ตอนนี้"}, {"หลังบันทึก"}}, 8);
    table->setRows(int(changes.size()), [changes](int row, int column) {
        const SetupChange &change = changes[row];
        if (column == 0)
            return TableCell{.text = change.field};
        if (column == 1)
            return TableCell{.text = change.now.isEmpty() ? "(ว่าง)" : change.now, .tone = Tone::Neutral};
        return TableCell{.text = change.after.isEmpty() ? "(ว่าง)" : change.after, .bold = true};
    });
    dialog->body()
        ->add(label(QString("บริษัทนี้มีเอกสารแล้ว การบันทึกจะแทนที่ %1 ช่องต่อไปนี้ด้วยค่าที่กรอกในหน้านี้ "
                            "โปรดตรวจว่าเป็นของบริษัทนี้จริง")
                        .arg(changes.size())))
        ->add(table);
    dialog->addCancelButton("ยังไม่บันทึก");
    dialog->addButton(filledButton("บันทึกทับข้อมูลเดิม", "save", [dialog] { dialog->accept(); })->tone(Tone::Warning));
    return showDialog(dialog);
}

} // namespace kavolin
