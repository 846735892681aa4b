// Each of Qt's controls carries only the rules that can reach it; it must look as under the whole sheet.
#include "app/widgets/data_table.h"
#include "app/widgets/inputs.h"
#include "app/widgets/theme/style_sheet.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace kavolin;

namespace {

struct Control {
    const char *name;
    std::function<QWidget *()> make;
};

/// The control shown in a frame of its own, so that it gets its sheet as a page gives it one.
QImage look(QWidget *control, bool underWholeSheet, bool enabled, bool focused)
{
    QWidget window;
    auto *frame = new QWidget(&window);
    if (underWholeSheet)
        theme::styleControl(frame); // Not a control: it takes every rule, as the application once did.
    auto *layout = new QHBoxLayout(frame);
    layout->addWidget(control);
    window.resize(360, 120);
    frame->resize(window.size());
    window.show();
    control->setEnabled(enabled);
    if (focused) {
        window.activateWindow();
        control->setFocus();
    }
    QApplication::processEvents();
    return window.grab().toImage();
}

/// The context menu that the field opens, as the user opens it.
QImage menuLook(bool underWholeSheet)
{
    QWidget window;
    auto *frame = new QWidget(&window);
    if (underWholeSheet)
        theme::styleControl(frame);
    QLineEdit *field = textField("ค้นหา", "search");
    (new QHBoxLayout(frame))->addWidget(field);
    window.show();
    field->setText("ข้อความ");
    QContextMenuEvent open(QContextMenuEvent::Mouse, {8, 8}, window.mapToGlobal(QPoint(8, 8)));
    QApplication::sendEvent(field, &open);
    QApplication::processEvents();
    auto *menu = field->findChild<QMenu *>();
    return menu && menu->isVisible() ? menu->grab().toImage() : QImage();
}

} // namespace

TEST(ControlLook, EachControlLooksAsUnderTheWholeSheet)
{
    const QList<Control> controls{
        {"text field", [] { return textField("ค้นหา", "search"); }},
        {"text area", [] { return textArea("หมายเหตุ", "บรรทัดหนึ่ง\nบรรทัดสอง\nบรรทัดสาม\nบรรทัดสี่\nบรรทัดห้า"); }},
        {"drop-down", [] { return new DropDown({{"มกราคม", 1}, {"กุมภาพันธ์", 2}}, {}); }},
        {"tick box", [] { return checkBox("สำรองทุกบริษัท", {}); }},
        {"switch", [] { return toggleSwitch("เปิดสำรองอัตโนมัติ", {}); }},
        {"progress bar", [] { return progressBar(4); }},
        {"table",
         [] {
             auto *table = new DataTable({{"รหัส", 80}, {"ชื่อ"}}, 3);
             table->setRows(8, [](int row, int column) {
                 return TableCell{.text = QString("แถว %1 คอลัมน์ %2").arg(row).arg(column), .checked = column == 0};
             });
             return table;
         }},
    };
    for (const Control &control : controls) {
        for (const bool enabled : {true, false}) {
            for (const bool focused : {false, true}) {
                const QImage own = look(control.make(), false, enabled, focused);
                const QImage whole = look(control.make(), true, enabled, focused);
                EXPECT_EQ(own, whole) << control.name << (enabled ? "" : ", disabled") << (focused ? ", focused" : "");
            }
        }
    }
}

TEST(ControlLook, AFieldsContextMenuLooksAsUnderTheWholeSheet)
{
    const QImage own = menuLook(false);
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(own, menuLook(true));
}
