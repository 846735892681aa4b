/*
 * Builds the import page of one module: choice of document book, choice of file, outcome of the
 * check, column guide and list of committed rows. Data runs in a circle: the controls call
 * `ImportState`, and the functions registered with `onRefresh` bring its values back into the
 * widgets. The panel itself keeps little more than the module and whether it has been shown. The
 * signals for a finished check or commit serve only to scroll to the result.
 */
#include "app/exchange/workspace/import_panel.h"

#include "app/exchange/import/import_options.h"
#include "app/exchange/mapping/profiles.h"
#include "app/exchange/workspace/column_guide.h"
#include "app/exchange/workspace/drop_zone.h"
#include "app/platform/paths.h"
#include "app/widgets/cards.h"
#include "app/widgets/help_tip.h"
#include "app/widgets/inputs.h"
#include "app/widgets/scroll_into_view.h"

namespace kavolin {

namespace {

QString bookItemLabel(const DocumentBook &book)
{
    // All three values are filled in by one call, so a "%1" or "%2" inside a book's name is left
    // as it is.
    return QString("%1 - %2  (เลขที่ถัดไป: %3)").arg(book.prefix, book.name, book.nextNumber);
}

/// In lower case, with its dot; empty when there is none.
QString extensionOf(const QString &path)
{
    const QString name = baseName(path);
    const qsizetype dot = name.lastIndexOf('.');
    // The last dot counts, so "orders.v2.XLSX" gives ".xlsx". A dot at the very start does not, so
    // a file named just ".csv" has no extension.
    return dot > 0 ? name.mid(dot).toLower() : QString();
}

QWidget *explained(QWidget *control, const QString &title, const QString &help)
{
    return row({control, new HelpTip(title, help)})->spacing(2);
}

} // namespace

ImportPanel::ImportPanel(std::shared_ptr<ImportState> importState, const ExpressModule &module)
    : View(std::move(importState)), m_module(module)
{
    // Only what the guide shows of a scan, so that the one after each commit does not rebuild it.
    const auto guideFacts = [this] {
        // `m_inPlace` is one of the facts so that its change in `showEvent` sets off the first
        // build of the table; until then the slot stays empty.
        return std::tuple(m_inPlace, state().scan().fieldLimits, state().scan().sampleValues);
    };
    Slot *guideTable =
        rebuilt(guideFacts, [this] { return m_inPlace ? buildColumnGuideTable(m_module, state().scan()) : nullptr; });
    // This step and the documents below are kept in variables because the signal handlers scroll
    // to them.
    QWidget *outcome = laterStep(3, "ตรวจยอดสรุปและกดบันทึกเข้า Express", outcomeStep());
    QWidget *documents =
        builtWhen([this] { return !state().reportRows().isEmpty(); }, [this] { return committedList(); });
    setContent(column({shownWhen(new StepCard("1", titled("เลือกเล่มเอกสาร \"%1\""), bookStep()),
                                 [this] { return !books().isEmpty(); }),
                       laterStep(2, titled("เลือกไฟล์ Excel \"%1\" เพื่อตรวจสอบก่อนบันทึก"), fileStep()), outcome,
                       buildColumnGuide(module, stack({guideTable})), documents})
                   ->spacing(theme::sectionGap));

    // In a window of the usual size both lie below its edge.
    connect(&state(), &ImportState::checked, this, [outcome] { scrollIntoView(outcome); });
    // The signal names the module that was committed, and a commit for another one must not move
    // this page.
    connect(&state(), &ImportState::committed, this, [this, documents](const QString &moduleKey) {
        if (moduleKey == m_module.key)
            scrollIntoView(documents);
    });
}

// Qt restyles every widget each time a box around it gets a parent, so the large guide waits until all have theirs.
void ImportPanel::showEvent(QShowEvent *)
{
    // `std::exchange` gives the old value, so only the first show refreshes; later ones, such as a
    // return to this page, do nothing here.
    if (!std::exchange(m_inPlace, true))
        refresh();
}

// Asked of the current scan on each call, so the steps follow a new scan without a copy to update.
QList<DocumentBook> ImportPanel::books() const
{
    return booksOf(m_module, state().scan());
}

// `number` is the one that applies when the book step is shown. Without books that step is hidden,
// and steps 2 and 3 become 1 and 2. This is worked out at each refresh, as a scan can bring books
// or take them away.
QWidget *ImportPanel::laterStep(int number, const QString &title, QWidget *content)
{
    auto *step = new StepCard({}, title, content);
    onRefresh([=, this] { step->setNumber(QString::number(books().isEmpty() ? number - 1 : number)); });
    return step;
}

QWidget *ImportPanel::bookStep()
{
    // The drop-down's values are positions in `books()`, so the choices must be listed in that
    // same order for `at` to find the right book.
    auto *list = new DropDown({}, [this](const QVariant &at) { state().chooseBook(m_module, books().at(at.toInt())); });
    list->setAccessibleName("เล่มเอกสาร");
    onRefresh([this, list] {
        const QList<DocumentBook> offered = books();
        QList<Choice> choices;
        for (const DocumentBook &book : offered)
            choices.append({bookItemLabel(book), int(choices.size())});
        list->setChoices(choices);
        // Set after the choices, from which it picks. With no book selected, the search for a
        // default one normally gives -1, a position that no choice has.
        list->setValue(int(offered.indexOf(state().selectedBook(m_module).value_or(DocumentBook()))));
    });

    Box *step = column({list})->spacing(theme::smallGap);
    if (m_module.hasCutStockOption)
        step->add(optionSwitch("ปรับยอดสต๊อกสินค้าใน Express ทันทีตอนบันทึก (แนะนำเปิดไว้)", &ImportState::cutStock,
                               &ImportState::setCutStock));
    if (m_module.hasPostGlOption)
        step->add(optionSwitch("ลงบัญชี GL อัตโนมัติ (Auto-Post GL) ตามผังเชื่อมระบบของบริษัท", &ImportState::postGl,
                               &ImportState::setPostGl));
    return step;
}

// Takes the getter and the setter as member pointers, so both options share one wiring: a click
// writes to the state, and each refresh reads it back.
QWidget *ImportPanel::optionSwitch(const QString &text, bool (ImportState::*isOn)() const,
                                   void (ImportState::*set)(bool))
{
    QCheckBox *option = toggleSwitch(text, [this, set](bool on) { (state().*set)(on); });
    onRefresh([=, this] { option->setChecked((state().*isOn)()); });
    return option;
}

QWidget *ImportPanel::fileStep()
{
    auto *chosenFile = new Notice;
    // Reads the path from the state rather than from a button, so the notice is right whether the
    // file was dropped or picked.
    onRefresh([this, chosenFile] {
        const QString &path = state().importFilePath();
        chosenFile->set(Tone::Neutral, path.isEmpty() ? QString() : "ไฟล์ที่เลือก: " + path, "description");
    });
    return column(
        {dropZone(), fileTools(),
         label("💡 กดไอคอน (?) หลังแต่ละปุ่ม หรือกด \"วิธีใช้หน้านี้\" มุมขวาบน เพื่อดูคำอธิบายแบบละเอียด", TextStyle::Caption),
         buildProfilePicker(), chosenFile});
}

QWidget *ImportPanel::dropZone()
{
    Button *pick = filledButton({}, "folder_open", [this] { state().pickImportFile(m_module); });
    auto *zone = new DropZone(pick, [this](const QStringList &paths) { onFileDropped(paths); });
    // The button gets its text here, having been created without one. The zone must be told about
    // work in progress separately, since a drop does not go through the button.
    onRefresh([=, this] {
        pick->setLabel(state().importFilePath().isEmpty() ? "เลือกไฟล์ Excel เพื่อตรวจสอบ" : "เปลี่ยนไฟล์ Excel ใหม่");
        pick->setEnabled(isIdle());
        zone->setBusy(!isIdle());
    });
    return zone;
}

// Loads the first path with a supported extension and leaves the rest: of "notes.pdf", "a.csv" and
// "b.xlsx" it takes "a.csv". `paths` must not be empty.
void ImportPanel::onFileDropped(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (QStringList{".xlsx", ".xls", ".csv"}.contains(extensionOf(path))) {
            state().loadAndValidateFile(m_module, path);
            return;
        }
    }
    // Reached only when no path was suitable; the message then names the extension of the first
    // one, or a word for unknown if it has none.
    const QString extension = extensionOf(paths.first());
    state().context().showError(QString("ไม่รองรับไฟล์นามสกุล \"%1\" — กรุณาวางไฟล์ .xlsx, .xls หรือ .csv เท่านั้น")
                                    .arg(extension.isEmpty() ? "ไม่ทราบ" : extension));
}

QWidget *ImportPanel::fileTools()
{
    Button *sample =
        outlinedButton(titled("โหลดไฟล์ตัวอย่าง (%1)"), "download", [this] { state().saveSampleTemplate(m_module); });
    Button *columns =
        outlinedButton("เลือก/ซ่อนคอลัมน์ (Pro)", "view_column", [this] { state().chooseHiddenColumns(m_module); });
    Button *mapping = outlinedButton("จับคู่คอลัมน์ (Shopee/Lazada/POS)", "compare_arrows",
                                     [this] { state().openColumnMapping(m_module); });
    // Only the mapping button waits for running work to end; the sample file and the choice of
    // columns stay available.
    enabledWhen(mapping, [this] { return isIdle(); });
    return flow({explained(sample->compact(), "โหลดไฟล์ตัวอย่าง",
                           "สร้างไฟล์ Excel แม่แบบที่จัดหัวคอลัมน์ไว้ให้ครบ พร้อมตัวอย่างรหัสจริงจากบริษัทของคุณ\n\n"
                           "เหมาะสำหรับคนที่ต้องการกรอกข้อมูลใหม่ลงไฟล์ Excel เพื่อนำเข้า Express"),
                 explained(columns->compact(), "เลือก/ซ่อนคอลัมน์ (Pro)",
                           "ใช้กำหนดว่าจะแสดงหรือซ่อนคอลัมน์ไหนในไฟล์ตัวอย่าง Excel ที่ดาวน์โหลด\n\n"
                           "ช่วยให้ไฟล์ Excel กรอกง่ายขึ้นโดยตัดช่องที่ไม่ได้ใช้งานออก"),
                 explained(mapping->compact(), "จับคู่คอลัมน์ (Shopee / Lazada / TikTok / POS)",
                           "ใช้เมื่อไฟล์ Excel ของคุณดาวน์โหลดมาจากระบบอื่น (เช่น Shopee, Lazada, TikTok, GrabFood หรือ POS) "
                           "แล้วหัวคอลัมน์ไม่เหมือนไฟล์ตัวอย่าง\n\nเมื่อกดปุ่มนี้:\n"
                           "1. ถ้ายังไม่ได้เลือกไฟล์ ระบบจะให้คุณเลือกไฟล์ Excel (.xlsx / .xls) หรือ CSV ของแพลตฟอร์มนั้นก่อน\n"
                           "2. จากนั้นจะเปิดหน้าต่างให้จับคู่ว่าคอลัมน์ไหนในไฟล์ ตรงกับช่องไหนของ Express\n"
                           "3. กดบันทึกเป็น \"โปรไฟล์\" ไว้ใช้ซ้ำรอบหน้าได้ ไม่ต้องจับคู่ใหม่")});
}

QWidget *ImportPanel::buildProfilePicker()
{
    // Presets come first, then the user's own profiles. The list is put together anew on each
    // call, so that a profile just saved or deleted counts at once.
    const auto offered = [this] {
        return presetsForModule(m_module.key) +
               profilesOfModule(state().context().settings().mappingProfiles, m_module.key);
    };
    // An id that belongs to none of the offered profiles gives none, and `onProfileChosen` is
    // called with that.
    const auto withId = [offered](const QString &id) -> std::optional<MappingProfile> {
        for (const MappingProfile &profile : offered()) {
            if (profile.id == id)
                return profile;
        }
        return std::nullopt;
    };
    auto *list = new DropDown(
        {}, [this, withId](const QVariant &id) { state().onProfileChosen(m_module, withId(id.toString())); });
    list->setAccessibleName("โปรไฟล์จับคู่คอลัมน์");
    Button *remove = iconButton("delete_outline", "ลบโปรไฟล์นี้", [this] {
        // The selection is looked up at the moment of the click, since it may have changed since
        // the button was built.
        if (const auto chosen = state().selectedProfile(m_module))
            state().deleteMappingProfile(*chosen);
    });
    Box *picker =
        row({explained(label("โปรไฟล์จับคู่คอลัมน์: ", TextStyle::SmallStrong), "โปรไฟล์จับคู่คอลัมน์",
                       "เลือกชุดจับคู่คอลัมน์สำเร็จรูป (เช่น Shopee, Lazada, TikTok, FlowAccount) หรือโปรไฟล์ที่คุณบันทึกไว้เอง\n\n"
                       "• ถ้าใช้ไฟล์ตัวอย่างของKavolin ให้เลือก \"รูปแบบมาตรฐาน Kavolin\"\n"
                       "• ถ้าเปลี่ยนโปรไฟล์ขณะเลือกไฟล์อยู่ โปรแกรมจะอ่านไฟล์ใหม่ให้อัตโนมัติทันที"),
             grow(list), remove->tone(Tone::Danger)});

    onRefresh([=, this] {
        QList<Choice> choices{{"รูปแบบมาตรฐาน Kavolin", QString("")}};
        for (const MappingProfile &profile : offered())
            choices.append({isPreset(profile) ? profile.name : "โปรไฟล์: " + profile.name, profile.id});
        const auto chosen = state().selectedProfile(m_module);
        // The chosen profile can be absent from the list, for `MappingDialogResult` allows one
        // that is not saved. The drop-down then falls back to the standard entry.
        const bool isListed = chosen && withId(chosen->id);
        list->setChoices(choices);
        list->setValue(isListed ? chosen->id : QString(""));
        list->setEnabled(isIdle());
        // `isListed` is tested first because it implies that `chosen` holds a value. Presets
        // cannot be deleted, so they show no button.
        remove->setVisible(isListed && !isPreset(*chosen));
        // The standard entry always counts as one, so the picker appears once there is at least
        // one profile to offer, or when one is in use without being listed.
        picker->setVisible(choices.size() > 1 || chosen);
    });
    return picker->spacing(theme::smallGap);
}

} // namespace kavolin
