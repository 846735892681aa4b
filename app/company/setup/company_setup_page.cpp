/*
 * Builds the set-up form and ties its widgets to a shared CompanySetupPageState, which holds the
 * values and does the work. Input goes to the state through its edit function, and callbacks given
 * to onRefresh copy the state back into the widgets. Buttons start the state's coroutines and are
 * disabled while it is busy. For the two dialogs that a run needs, the page lends the state
 * functions, and takes them back when it is destroyed.
 */
#include "app/company/setup/company_setup_page.h"

#include "app/company/setup/overwrite_question.h"
#include "app/company/setup/result_dialog.h"
#include "app/company/setup/setup_fields.h"
#include "app/foundation/text_formats.h"
#include "app/platform/paths.h"
#include "app/widgets/cards.h"
#include "app/widgets/inputs.h"
#include "app/widgets/period_picker.h"

#include <QScrollArea>

namespace kavolin {

namespace {

using State = CompanySetupPageState;

QWidget *sectionCard(const QString &number, const QString &title, const QString &subtitle, QWidget *body)
{
    return card(
        {row({Icon::disc(number), grow(stack({label(title, TextStyle::Heading), label(subtitle, TextStyle::Muted)}))}),
         body});
}

QString countsText(const SetupReadResult &read)
{
    return QString("อ่านโครงสร้างแล้ว: ผังบัญชี %1 · ธนาคาร %2 · ลูกค้า %3 · ผู้ขาย %4 · สินค้า %5")
        .arg(formatThousands(read.glCount), QString::number(read.bankCount), formatThousands(read.customerCount),
             formatThousands(read.supplierCount), formatThousands(read.productCount));
}

// Each arg call fills the lowest marker left, so the calls must follow the order of the numbers in
// the text.
QString rowsText(const SetupWorkbook &book)
{
    return QString("ผังบัญชี %1 แถว · บัญชีธนาคาร %2 แถว · ลูกค้า %3 แถว · ผู้ขาย %4 แถว · สินค้า %5 แถว")
        .arg(book.glAccounts.size())
        .arg(book.bankAccounts.size())
        .arg(book.customers.size())
        .arg(book.suppliers.size())
        .arg(book.products.size());
}

} // namespace

CompanySetupPage::CompanySetupPage(std::shared_ptr<State> pageState) : View(std::move(pageState))
{
    // The state awaits these two in the middle of a run. They capture the page as the dialogs'
    // parent, so they must not outlive it; the destructor clears them.
    state().resultDialog = [this](const SetupOutcome &setup) { return resultDialog(this, setup); };
    state().overwriteQuestion = [this](const QString &folder, const QList<SetupChange> &changes) {
        return overwriteQuestion(this, folder, changes);
    };
    setContent(scrollingPage({
        pageHeader("domain_add", "เปิดบริษัทใหม่ & ตั้งค่าผังบัญชี Express",
                   "สร้างโฟลเดอร์บริษัทจากแม่แบบ · กรอกข้อมูลบริษัท · ผูกบัญชีทั้งระบบ (สินทรัพย์/เจ้าหนี้/รายได้/ค่าใช้จ่าย) · "
                   "นำเข้าผังบัญชีและธนาคารด้วย Excel"),
        sectionCard("1", "เลือกโฟลเดอร์บริษัท Express",
                    "ปลอดภัยที่สุด: ก็อปจากโฟลเดอร์แม่แบบ Express ที่มีโครงสร้างครบ (ไม่สร้างไฟล์เปล่าเอง)", buildFolders()),
        sectionCard("2", "ข้อมูลบริษัท & งวดบัญชีเริ่มต้น", "บันทึกลง ISINFO.DBF และตั้งค่างวดบัญชี 24 งวดใน ISPRD.DBF",
                    column({buildCompanyInfo(), divider(), buildPeriods()})),
        sectionCard("3", "ผูกระบบบัญชี (ISINFO.ACCNUM00–45)",
                    "ค่าเริ่มต้นอ้างอิงจากโครงสร้าง Express จริง — แก้เลขที่บัญชีให้ตรงกับผังบัญชีของบริษัทได้ทันที", buildBindings()),
        sectionCard("4", "นำเข้าข้อมูลเพิ่มด้วย Excel (ไม่บังคับ)",
                    "เตรียมข้อมูลผังบัญชี · บัญชีธนาคาร · ลูกค้า · ผู้ขาย · สินค้า ในไฟล์ Excel ไฟล์เดียว (5 ชีต)", buildWorkbook()),
        buildMainButton(),
    }));
}

CompanySetupPage::~CompanySetupPage()
{
    // The state is shared and a running coroutine can keep it alive after the page. With the hooks
    // empty, a pending overwrite counts as refused and the result dialog is skipped.
    state().resultDialog = nullptr;
    state().overwriteQuestion = nullptr;
    state().disconnect(this); // An open dialog goes with the page, and that ends the run.
}

// Both callbacks keep `text` by reference for as long as the field lives. It must therefore be a
// member of the state or an entry of one of its maps that stays in place; replacing the whole map
// could leave the field with a dangling reference.
QLineEdit *CompanySetupPage::boundField(QString &text, const QString &hint, const QString &glyph)
{
    QLineEdit *field = textField(hint, glyph, [this, &text](const QString &typed) { state().edit(text, typed); });
    onRefresh([field, &text] { showText(field, text); });
    return field;
}

// Used for buttons only. The text fields stay open during a run, which is why the state copies the
// form's values when a run starts.
QWidget *CompanySetupPage::whenIdle(QWidget *button)
{
    return enabledWhen(button, [this] { return !state().busy(); });
}

QWidget *CompanySetupPage::folderField(Folder folder, const QString &caption, const QString &pickerTitle,
                                       const QString &readText)
{
    // The member pointer serves twice: here it binds the text field, and below it tells
    // pickFolderInto which member to fill once the dialog has closed.
    QLineEdit *field = boundField(state().*folder, {}, "folder");
    field->setAccessibleName(caption);
    // The arguments are captured by copy, because the click comes long after this function has
    // returned.
    Box *line = row({grow(field), whenIdle(outlinedButton("เลือก", "folder_open", [=, this] {
                         state().pickFolderInto(folder, pickerTitle);
                     }))});
    // The folder is read at the click, so a path typed by hand counts as much as a picked one.
    if (!readText.isEmpty())
        line->add(whenIdle(outlinedButton(readText, "sync", [=, this] { state().readCurrentSetup(state().*folder); })));
    return labelled(caption, line->spacing(theme::smallGap));
}

QWidget *CompanySetupPage::buildFolders()
{
    auto *modes =
        new ChoiceChips({{"สร้างบริษัทใหม่จากแม่แบบ", true}, {"ตั้งค่าบริษัทที่มีอยู่แล้ว", false}},
                        [this](const QVariant &isNew) { state().edit(state().newCompanyMode, isNew.toBool()); });
    // Both variants are built once and the refresh below shows one of them, so what was typed in
    // one mode is still there after a switch to the other and back.
    QWidget *newCompany = column({
        folderField(&State::templateDir, "โฟลเดอร์แม่แบบ Express (เช่น โฟลเดอร์บริษัทเปล่าที่มีผังบัญชีมาตรฐาน)",
                    "เลือกโฟลเดอร์แม่แบบ Express", "ดึงผังจากแม่แบบ"),
        row({grow(folderField(&State::targetParent, "โฟลเดอร์ปลายทางที่จะวางบริษัทใหม่ (เช่น Z:\\ExpressI)",
                              "เลือกโฟลเดอร์ปลายทาง"),
                  2),
             grow(labelled("ชื่อโฟลเดอร์ใหม่ (อังกฤษ/ตัวเลข)", boundField(state().newFolderName, "เช่น ABC2026")))}),
    });
    QWidget *existingCompany = folderField(&State::companyDir, "โฟลเดอร์บริษัท Express ที่ต้องการตั้งค่า / นำเข้าเพิ่ม",
                                           "เลือกโฟลเดอร์บริษัท Express", "อ่านข้อมูลปัจจุบัน");
    auto *counts = new Notice;
    onRefresh([=, this] {
        modes->setValue(state().newCompanyMode);
        newCompany->setVisible(state().newCompanyMode);
        existingCompany->setVisible(!state().newCompanyMode);
        // The notice is set only once a read has succeeded, and a later read replaces its counts.
        if (const auto &read = state().readResult())
            counts->set(Tone::Success, countsText(*read));
    });
    return column({modes, newCompany, existingCompany, counts});
}

QWidget *CompanySetupPage::buildCompanyInfo()
{
    // The layout goes by position in companyInfoFields: 0 and 1 are wide, 2 to 5 narrow, 6 and 7
    // wide, and the rest narrow. A field inserted at position 3 would push the one at 5 into the
    // wide row, so the slices below must change along with the table.
    QList<QWidget *> fields;
    for (const CompanyInfoField &field : companyInfoFields)
        fields << labelled(field.caption, boundField(state().info[field.key]));
    // Names and addresses get half a row each, the short values a quarter.
    return column({tiles(300, fields.mid(0, 2)), tiles(170, fields.mid(2, 4)), tiles(300, fields.mid(6, 2)),
                   tiles(170, fields.mid(8), 4)});
}

QWidget *CompanySetupPage::buildPeriods()
{
    QCheckBox *wanted =
        checkBox("ตั้งค่างวดบัญชี 24 งวด เริ่มตั้งแต่:", [this](bool on) { state().edit(state().setupPeriods, on); });
    onRefresh([=, this] { wanted->setChecked(state().setupPeriods); });
    // Makes a list bound to a number of the state, which it holds by reference as boundField does
    // its text. The list is enabled only while the box for the periods is ticked.
    const auto listOf = [this](int &value, const QList<Choice> &choices) {
        auto *list =
            new DropDown(choices, [this, &value](const QVariant &chosen) { state().edit(value, chosen.toInt()); });
        onRefresh([list, &value] { list->setValue(value); });
        return enabledWhen(list, [this] { return state().setupPeriods; });
    };
    // The choice of years is worked out once, around the start year that the state holds when the
    // page is built; a later choice does not shift it.
    return flow({wanted, listOf(state().startMonth, numberedMonthChoices()),
                 listOf(state().startYear, yearChoicesAround(state().startYear))},
                theme::gap);
}

QWidget *CompanySetupPage::bindingField(const AccountBinding &binding)
{
    // The state's constructor has already made an entry for each default binding, so this finds
    // one and does not insert.
    QString &code = state().bindings[binding.field];
    Label *name = label({}, TextStyle::Caption)->tone(Tone::Success)->maxLines(1);
    // The name is looked up again at each refresh, so it follows the code being typed. The names
    // come from the chart of the last successful read.
    onRefresh([this, name, &code] { name->showText(state().accountName(code)); });
    return column({labelled(binding.name + " (" + binding.field + ")", boundField(code)), name, stretch()})->spacing(0);
}

QWidget *CompanySetupPage::buildBindings()
{
    Box *groups = column({});
    for (const QString &group : accountBindingGroups) {
        QList<QWidget *> fields;
        // A binding whose group is missing from accountBindingGroups gets no field here, yet its
        // default code is still written, since createAndApply goes through the whole table. A new
        // group must therefore be added to both lists.
        for (const AccountBinding &binding : defaultAccountBindings) {
            if (binding.group == group)
                fields << bindingField(binding);
        }
        groups->add(divider())
            ->add(label("หมวด" + group, TextStyle::Strong)->tone(Tone::Brand))
            ->add(tiles(245, fields, 5));
    }
    return groups;
}

QWidget *CompanySetupPage::buildWorkbook()
{
    Label *file = label({}, TextStyle::Strong);
    Label *rows = label({}, TextStyle::Muted);
    Box *chosen = row({new Icon("table_view", Tone::Success, 24), grow(stack({file, rows}))})
                      ->padding(theme::gap, theme::smallGap)
                      ->tone(Tone::Success);
    onRefresh([=, this] {
        const auto &book = state().workbook();
        // The panel stays hidden until a workbook has been read. The refresh also runs before
        // that, hence the test of `book` further down.
        chosen->setVisible(book.has_value());
        file->setText("ไฟล์ที่เลือก: " + baseName(state().workbookPath()));
        rows->setText(book ? rowsText(*book) : QString());
    });
    return column(
        {flow(
             {whenIdle(outlinedButton("ดาวน์โหลดแม่แบบ Excel 5 ชีต", "download", [this] { state().saveSetupTemplate(); })),
              whenIdle(filledButton("เลือกไฟล์ Excel นำเข้า", "upload_file", [this] { state().pickSetupWorkbook(); }))}),
         chosen});
}

QWidget *CompanySetupPage::buildMainButton()
{
    Button *button = filledButton({}, "rocket_launch", [this] { state().createAndApply(); });
    Label *progress = label({}, TextStyle::Muted);
    onRefresh([=, this] {
        const QString action = state().newCompanyMode ? "สร้างบริษัทใหม่และตั้งค่าทั้งหมด" : "บันทึกการตั้งค่าและนำเข้าข้อมูล";
        // Any busy spell shows here, including a read started from the folder card, because the
        // button displays the state's progress text whatever the task is.
        button->setLabel(state().busy() ? state().progressText() : action);
        button->setSpinning(state().busy());
        progress->showText(state().progressText());
    });
    return flow({whenIdle(button), progress}, theme::sectionGap);
}

} // namespace kavolin
