#include "app/tax/certificate/wht_certificate_page.h"

#include "app/foundation/text_formats.h"
#include "app/widgets/cards.h"
#include "app/widgets/data_table.h"
#include "app/widgets/inputs.h"
#include "app/widgets/period_picker.h"

#include <QScrollArea>

namespace kavolin {

namespace {

QList<TableColumn> columns()
{
    return {
        {"เลือก", 56},
        {"เลขที่ 50 ทวิ", 116},
        {"วันที่จ่าย", 96},
        {"แบบ", 76},
        {"ผู้ถูกหักภาษี"},
        {"เลขผู้เสียภาษี", 124},
        {"ฐานเงินได้", 112, Qt::AlignRight},
        {"อัตรา %", 72, Qt::AlignRight},
        {"ภาษีที่หัก", 104, Qt::AlignRight},
    };
}

TableCell cellOf(const WhtCertificateData &row, int column, bool selected)
{
    const QString texts[] = {
        {},
        row.taxNumber,
        formatYmdThai(row.taxDate),
        row.formLabel(),
        row.fullName(),
        row.taxId,
        formatMoney(row.amount),
        formatFixed(row.rate, 2),
        formatMoney(row.taxAmount),
    };
    return {
        .text = texts[column], .checked = column == 0 ? std::optional(selected) : std::nullopt, .selected = selected};
}

} // namespace

WhtCertificatePage::WhtCertificatePage(std::shared_ptr<WhtCertificatePageState> pageState) : View(std::move(pageState))
{
    auto *guide = new NoFolderGuide("พิมพ์หนังสือรับรองหัก ณ ที่จ่าย (50 ทวิ) เป็นไฟล์ PDF ยกชุด พร้อมคำอ่านจำนวนเงินภาษาไทย",
                                    "เชื่อมต่อโฟลเดอร์บริษัท Express ก่อน แล้วกดปุ่ม \"ดึงรายการ\"",
                                    [this] { state().context().chooseDataFolder(); });
    Box *hint = card({emptyState("receipt_long", "เลือกงวดด้านบน แล้วกดปุ่ม \"ดึงรายการ\" เพื่อเตรียมพิมพ์หนังสือรับรอง 50 ทวิ")});

    setContent(scrollingPage({
        pageHeader("picture_as_pdf", "พิมพ์หนังสือรับรอง 50 ทวิ (PDF ยกชุด)",
                   "สร้างไฟล์ PDF พร้อมคำอ่านจำนวนเงินภาษาไทย ออกรวมไฟล์เดียวหรือแยกใบละไฟล์ได้ทันที"),
        new StepBar({"เลือกงวดและประเภทแบบ", "กดดึงรายการ", "ติ๊กเลือกรายการแล้วออก PDF"}),
        shownWhen(guide, [this] { return !state().hasFolder(); }),
        buildControls(),
        buildPdfResult(),
        grow(shownWhen(hint, [this] { return !hasRows(); })),
        grow(shownWhen(buildList(), [this] { return hasRows(); })),
    }));
}

QWidget *WhtCertificatePage::buildControls()
{
    auto *period = new PeriodPicker({
        .currentYear = state().year(),
        .onYearChanged = [this](int year) { state().setYear(year); },
        .onMonthChanged = [this](int month) { state().setMonth(month); },
        .showAllOption = true,
        .onAllPeriodsChanged = [this](bool all) { state().setAllPeriods(all); },
    });
    auto *form = new DropDown({{"ทั้งหมด (ภ.ง.ด.3 + 53)", "ALL"}, {"เฉพาะ ภ.ง.ด.3", "PND3"}, {"เฉพาะ ภ.ง.ด.53", "PND53"}},
                              [this](const QVariant &value) { state().setFormFilter(value.toString()); });
    Button *fetch = filledButton({}, "download", [this] { state().fetchCertificates(); });
    Button *merged = filledButton("ออก PDF รวม", "picture_as_pdf", [this] { state().generatePdfs(false); });
    Button *apart = outlinedButton("แยกใบละไฟล์", "folder", [this] { state().generatePdfs(true); });
    Box *buttons = row({fetch->compact(), merged->tone(Tone::Teal)->compact(), apart->compact()});
    buttons->spacing(theme::smallGap)->padding(0, theme::tightGap);

    onRefresh([=, this] {
        period->setPeriod(state().year(), state().month(), state().allPeriods());
        form->setValue(state().formFilter());
        fetch->setLabel(state().busy() ? "กำลังดึง..." : "ดึงรายการ");
        fetch->setSpinning(state().busy());
        merged->setVisible(hasRows());
        apart->setVisible(hasRows());
        buttons->setEnabled(!state().busy());
    });
    // The empty caption keeps the buttons level with the drop-downs.
    return card({flow({period, labelled("ประเภทแบบ", form), labelled({}, buttons)}, theme::gap)})
        ->padding(theme::sectionGap, theme::gap);
}

QWidget *WhtCertificatePage::buildPdfResult()
{
    auto *notice = new Notice;
    onRefresh([=, this] {
        const std::optional<WhtPdfResult> &result = state().lastPdfResult();
        notice->set(Tone::Success,
                    !result ? QString()
                            : QString("สร้างสำเร็จ %1 ฉบับ (%2 ไฟล์) · รวมภาษี %3 บาท · บันทึกที่ %4")
                                  .arg(formatThousands(result->certificateCount), formatThousands(result->fileCount),
                                       formatMoney(result->totalTax), result->path));
    });
    return notice;
}

QWidget *WhtCertificatePage::buildList()
{
    constexpr int fewestVisibleRows = 4;
    auto *table = new DataTable(columns(), fewestVisibleRows);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setSelectionMode(DataTable::NoSelection);
    table->onActivated = [this](int row, int) { state().toggle(row); };
    Label *summary = label({}, TextStyle::Strong);

    onRefresh([=, this] {
        const QList<WhtCertificateData> ticked = state().selectedRows();
        summary->setText(QString("เลือกแล้ว %1 / %2 ฉบับ · รวมภาษีที่หัก %3 บาท")
                             .arg(formatThousands(ticked.size()), formatThousands(state().rows().size()),
                                  formatMoney(totalOf(ticked, &WhtCertificateData::taxAmount))));
        table->setRows(state().rows().size(), [this, rows = state().rows()](int row, int column) {
            return cellOf(rows[row], column, state().selected().contains(row));
        });
    });
    return column({row({grow(summary), quietButton("เลือกทั้งหมด", "done_all", [this] { state().selectAll(); })->compact(),
                        quietButton("ล้างที่เลือก", "remove_done", [this] { state().clearSelection(); })->compact()}),
                   grow(table)})
        ->spacing(theme::smallGap);
}

} // namespace kavolin
