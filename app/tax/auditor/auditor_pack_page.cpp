/*
 * Lays out the page that makes the year-end workbook: a guide while no folder is connected, the
 * year and the button, a list of the sheets, and the result of the last run. The year and the
 * button act on the AuditorPackPageState, and refreshes bring its year and busy flag back into the
 * widgets. The result card is rebuilt from summary(), so it appears after a successful run and
 * goes when another company is connected.
 */
#include "app/tax/auditor/auditor_pack_page.h"

#include "app/foundation/text_formats.h"
#include "app/widgets/cards.h"
#include "app/widgets/inputs.h"
#include "common/calendar.h"

#include <QScrollArea>

namespace kavolin {

namespace {

constexpr int yearsOffered = 5;

// Counts down from the current year: 2025 offers 2025 to 2021. The label shows the Buddhist year
// first, but the value behind it is the Gregorian one, which is what selectYear expects.
QList<Choice> yearItems(int currentYear)
{
    QList<Choice> items;
    for (int year = currentYear; year > currentYear - yearsOffered; --year)
        items.append({QString("พ.ศ. %1 (%2)").arg(year + common::buddhistEraOffset).arg(year), year});
    return items;
}

// Fixed text, not read from the workbook. Its names and order follow the sheets that PackWriter
// adds, so a change there has to be made here too.
QWidget *contentsCard()
{
    const QList<QWidget *> sheets{
        new InfoCard("1. ปก-สรุปปิดงบ", "ชื่อบริษัท · สถานะสมดุล"),  new InfoCard("2. งบทดลอง", "ยกมา · เคลื่อนไหว · คงเหลือ"),
        new InfoCard("3. บัญชีแยกประเภท", "รายการเคลื่อนไหวทั้งปี"), new InfoCard("4. ลูกหนี้สิ้นปี", "บิลค้างชำระ + อายุหนี้"),
        new InfoCard("5. เจ้าหนี้สิ้นปี", "บิลค้างชำระ + อายุหนี้"),     new InfoCard("6. สินค้าคงเหลือ", "คงเหลือ · ต้นทุน · มูลค่า"),
    };
    return card({cardHeading("table_view", "ข้อมูลที่จะรวมอยู่ในไฟล์ Excel (6 ชีต)"), flow(sheets, theme::gap)});
}

QWidget *summaryTile(const QString &title, const QString &value, const QString &caption, Tone tone = Tone::Neutral)
{
    auto *tile = new StatCard({}, title);
    tile->set(value, tone, caption);
    return tile;
}

// Gives null while there is no pack, so the page shows no card.
QWidget *resultCard(const std::optional<AuditorPackSummary> &pack)
{
    if (!pack)
        return nullptr;
    // One test decides the icon, the heading's tone, the card's border and the trial balance tile,
    // so they cannot contradict each other.
    const bool balanced = pack->isBalanced();
    const Tone tone = balanced ? Tone::Success : Tone::Warning;
    // The name comes from the engine's files and may be missing there, so a general wording takes
    // its place.
    const QString company = pack->companyName.isEmpty() ? "บริษัทที่เลือก" : pack->companyName;
    const QString year = "ปี พ.ศ. " + QString::number(pack->fiscalYear + common::buddhistEraOffset);
    // The ledger has no total in the summary, so its tile names the year where the debts and the
    // stock show an amount.
    const QList<QWidget *> figures{
        summaryTile("งบทดลอง", formatThousands(pack->tbRows) + " บัญชี",
                    balanced ? "สมดุล (เดบิต = เครดิต)" : "ไม่สมดุล โปรดตรวจ", tone),
        summaryTile("แยกประเภท", formatThousands(pack->glRows) + " รายการ", year),
        summaryTile("ลูกหนี้สิ้นปี", formatThousands(pack->arRows) + " ใบ", formatMoney(pack->arTotal) + " บาท"),
        summaryTile("เจ้าหนี้สิ้นปี", formatThousands(pack->apRows) + " ใบ", formatMoney(pack->apTotal) + " บาท"),
        summaryTile("สินค้าคงเหลือ", formatThousands(pack->invRows) + " รายการ",
                    formatMoney(pack->inventoryTotal) + " บาท"),
    };
    return card({cardHeading(balanced ? "check_circle" : "warning_amber", "จัดทำเสร็จแล้ว: " + company + " (" + year + ")",
                             tone),
                 tiles(150, figures), label("บันทึกไฟล์ไว้ที่: " + pack->savedPath, TextStyle::Muted)})
        ->surface(theme::surface, theme::colorsOf(tone).ink, theme::cardRadius);
}

} // namespace

AuditorPackPage::AuditorPackPage(std::shared_ptr<AuditorPackPageState> pageState) : View(std::move(pageState))
{
    // Built in any case and merely hidden while a folder is connected, so it can return without
    // rebuilding the page.
    auto *guide = new NoFolderGuide("รวมข้อมูลปิดงบปีสำหรับส่งผู้สอบบัญชีเป็นไฟล์ Excel 6 ชีตจบในคลิกเดียว โดยไม่แก้ไขข้อมูลใน Express",
                                    "เชื่อมต่อโฟลเดอร์บริษัท Express ก่อน แล้วเลือกปีบัญชี (พ.ศ.)",
                                    [this] { state().context().chooseDataFolder(); });
    setContent(scrollingPage({
        pageHeader("folder_zip", "ชุดกระดาษทำการปิดงบปีส่งผู้สอบบัญชี",
                   "ส่งออก Excel 6 ชีตครบจบในคลิกเดียว โดยไม่แก้ไขข้อมูลใน Express"),
        new StepBar({"เลือกปีบัญชี (พ.ศ.)", "กดสร้างไฟล์ Excel", "เลือกที่เก็บไฟล์แล้วส่งให้ผู้สอบบัญชี"}),
        shownWhen(guide, [this] { return !state().hasFolder(); }),
        buildActionCard(),
        contentsCard(),
        rebuilt([this] { return state().summary(); }, [this] { return resultCard(state().summary()); }),
    }));
}

QWidget *AuditorPackPage::buildActionCard()
{
    auto *year = new DropDown({}, [this](const QVariant &chosen) { state().selectYear(chosen.toInt()); });
    year->setMinimumWidth(240);
    // Starts without a label, because the refresh below chooses between the idle and the busy
    // wording.
    Button *generate = filledButton({}, "file_download", [this] { state().generate(); });
    onRefresh([=, this] {
        // The choices go in before the value, so that the state's year has an entry to select.
        // Today is read on each refresh, so the list moves on with the calendar year.
        year->setChoices(yearItems(state().context().environment().today().year()));
        year->setValue(state().year());
        generate->setLabel(state().busy() ? "กำลังจัดทำชุดกระดาษทำการ..." : "สร้างไฟล์ Excel ส่งผู้สอบบัญชี");
        generate->setSpinning(state().busy());
        // Stops a second press from starting another run while the first is still writing.
        generate->setEnabled(!state().busy());
    });
    return card({labelled("ปีบัญชีที่ต้องการปิดงบ", row({year, generate, stretch()}))});
}

} // namespace kavolin
