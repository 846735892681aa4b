/*
 * Shows a warning, a table of sample lines in both readings and a button for each, and passes the
 * encoding of the pressed button to the caller's function. The controls are made once; show()
 * refills the table and switches both buttons together.
 */
#include "app/widgets/reading_choice.h"

#include "app/widgets/cards.h"
#include "app/widgets/data_table.h"

namespace kavolin {

ReadingChoice::ReadingChoice(std::function<void(TextEncoding)> choose) : Box(Qt::Vertical)
{
    auto *notice = new Notice(Tone::Warning,
                              "ไฟล์นี้อ่านได้ทั้งแบบ UTF-8 และแบบภาษาไทยของ Windows (TIS-620) และโปรแกรมเดาไม่ได้ว่าแบบไหนถูก "
                              "กรุณาดูตัวอย่างด้านล่าง แล้วเลือกแบบที่ตัวอักษรถูกต้อง",
                              "translate");
    m_table = new DataTable({{"แถว", 64, Qt::AlignRight}, {"อ่านแบบ UTF-8"}, {"อ่านแบบภาษาไทย Windows (TIS-620)"}}, 3);
    // Makes a button's handler. Both lambdas copy what they use, since a click comes long after
    // the constructor has returned.
    const auto chosen = [choose](TextEncoding encoding) { return [=] { choose(encoding); }; };
    m_utf8 = filledButton("ใช้แบบ UTF-8", "check", chosen(TextEncoding::utf8));
    m_tis620 = filledButton("ใช้แบบภาษาไทย Windows (TIS-620)", "check", chosen(TextEncoding::tis620));
    add(notice);
    add(m_table);
    add(flow({m_utf8, m_tis620}));
}

void ReadingChoice::show(const QList<ReadingSample> &samples, bool enabled)
{
    // The samples are captured by value, so cells can still be read after show() returns.
    m_table->setRows(int(samples.size()), [samples](int row, int column) -> TableCell {
        const ReadingSample &sample = samples[row];
        return {.text = column == 0 ? QString::number(sample.line) : column == 1 ? sample.utf8 : sample.tis620};
    });
    m_utf8->setEnabled(enabled);
    m_tis620->setEnabled(enabled);
}

} // namespace kavolin
