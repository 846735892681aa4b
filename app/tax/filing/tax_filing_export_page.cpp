/*
 * Builds the tax filing page: a month and year picker and three export cards, each with a button
 * that starts an export in the page state and a view of the last result. Nothing here waits for an
 * export. The buttons call the state, which stores a result, and the cards read that result back
 * through references to the state's own members. The drop-downs work the same way, writing a
 * choice to the state and taking their shown value from it on refresh.
 */
#include "app/tax/filing/tax_filing_export_page.h"

#include "app/foundation/text_formats.h"
#include "app/widgets/cards.h"
#include "app/widgets/inputs.h"
#include "app/widgets/period_picker.h"

#include <QProgressBar>
#include <QScrollArea>

namespace kavolin {

struct TaxFilingExportPage::Form {
    const char *glyph;
    Tone tone;
    const char *title;
    const char *explanation;
    const char *button;
};

namespace {

constexpr int warningsListed = 3;

// Gives null when there is nothing to warn of, and the result views hand that null on as a child.
// The heading counts the whole list while the lines stop at warningsListed: five warnings give a
// heading that says 5, above three lines.
QWidget *taxIdWarnings(const QStringList &warnings)
{
    if (warnings.isEmpty())
        return nullptr;
    const QString heading = QString("⚠ พบเลขผู้เสียภาษีไม่ถูกต้อง %1 รายการ:").arg(warnings.size());
    Box *box = panel(Tone::Warning, {label(heading, TextStyle::SmallStrong)->tone(Tone::Warning)});
    for (const QString &warning : warnings.mid(0, warningsListed))
        box->add(label("• " + warning, TextStyle::Muted));
    return box->spacing(theme::tightGap);
}

// The count and VAT shown here stand beside the return and are not part of its input VAT or net,
// as the text tells the user. Null when no purchase is left over.
QWidget *unclaimedWarning(const Pp30ExportResult &result)
{
    if (result.unclaimedCount == 0)
        return nullptr;
    const QString text = QString("⚠ มีภาษีซื้อค้างยังไม่ดึงงวด %1 ใบ (VAT %2 บาท) ไม่ถูกรวมในยอด ภ.พ.30 นี้")
                             .arg(formatThousands(result.unclaimedCount), formatMoney(result.unclaimedInputVat));
    return panel(Tone::Warning, {label(text, TextStyle::Muted)->tone(Tone::Warning)});
}

Label *amountLine(const QString &caption, double amount, TextStyle style = TextStyle::Body)
{
    return label("• " + caption + formatMoney(amount) + " บาท", style);
}

QWidget *resultView(const WhtExportResult &result)
{
    return column(
        {divider(),
         stack({label("ผลลัพธ์ล่าสุด (" + formatThousands(result.rowCount) + " รายการ):", TextStyle::Strong),
                amountLine("ยอดเงินได้รวม: ", result.totalAmount), amountLine("ภาษีหัก ณ ที่จ่ายรวม: ", result.totalTax)}),
         taxIdWarnings(result.warnings)});
}

QWidget *resultView(const Pp30ExportResult &result)
{
    // The sign picks the caption, so the amount is shown without it: a net of -250 appears as 250
    // under the excess caption, in the success tone. Zero takes the first branch and reads as 0 to
    // pay.
    Label *net = result.netVat >= 0
                     ? amountLine("ภาษีที่ต้องชำระเพิ่ม: ", result.netVat, TextStyle::Strong)->tone(Tone::Danger)
                     : amountLine("ภาษีที่ชำระเกิน (ขอคืน/ยกไป): ", -result.netVat, TextStyle::Strong)->tone(Tone::Success);
    return column(
        {divider(),
         stack({label("ผลลัพธ์ ภ.พ.30 ล่าสุด:", TextStyle::Strong),
                amountLine("ภาษีขาย (" + formatThousands(result.salesRows) + " ใบ): ", result.outputVat),
                amountLine("ภาษีซื้อที่ดึงแล้ว (" + formatThousands(result.purchaseRows) + " ใบ): ", result.inputVat), net}),
         unclaimedWarning(result), taxIdWarnings(result.warnings)});
}

} // namespace

// Result is either of the two export results, and the matching resultView overload is picked at
// compile time. A further kind of result needs its own overload before it can have a card.
template <typename Result>
QWidget *TaxFilingExportPage::buildFormCard(const Form &form, const Action &onExport,
                                            const std::optional<Result> &result)
{
    // Room for two lines keeps the three buttons level.
    Label *explanation = label(form.explanation, TextStyle::Muted);
    explanation->setMinimumHeight(2 * explanation->sizeHint().height());
    // Capturing the reference parameter by reference binds the lambdas to the optional it refers
    // to, which is a member of the page state, so they go on seeing later results after this
    // function has returned. Passing a temporary optional would leave them dangling. The button is
    // enabled again through the state's busy flag, which is shared by the three exports, so one
    // running export locks all three buttons.
    return card(
        {cardHeading(form.glyph, form.title, form.tone), explanation,
         enabledWhen(filledButton(form.button, "download", onExport)->wide(), [this] { return !state().busy(); }),
         rebuilt([&result] { return result; }, [&result] { return result ? resultView(*result) : nullptr; })});
}

TaxFilingExportPage::TaxFilingExportPage(std::shared_ptr<TaxFilingExportPageState> pageState)
    : View(std::move(pageState))
{
    // The three forms can be locals because buildFormCard reads them while it builds the card, and
    // its lambdas capture neither the form nor its texts.
    constexpr Form pnd3{"person", Tone::Info, "ภ.ง.ด.3 (บุคคลธรรมดา)", "สำหรับบุคคลธรรมดา แยกชื่อ–นามสกุลให้อัตโนมัติ",
                        "ส่งออก ภ.ง.ด.3 (.txt)"};
    constexpr Form pnd53{"business", Tone::Violet, "ภ.ง.ด.53 (นิติบุคคล)",
                         "สำหรับนิติบุคคล พร้อมสาขา 5 หลักและตรวจเลขผู้เสียภาษี 13 หลัก", "ส่งออก ภ.ง.ด.53 (.txt)"};
    constexpr Form pp30{"receipt_long", Tone::Teal, "ภ.พ.30 (ภาษีมูลค่าเพิ่ม)",
                        "สรุปยอด 9 ช่องมาตรฐาน + ใบแนบภาษีซื้อ–ขายเฉพาะรายการที่ดึงงวดแล้ว", "ส่งออก ภ.พ.30 (.txt)"};
    // The guide is built in any case and shown while no data folder is connected. The cards stay
    // usable then, as the state checks the folder itself at the start of an export.
    auto *guide = new NoFolderGuide(
        "สร้างไฟล์ยื่นภาษี ภ.ง.ด.3, ภ.ง.ด.53 และ ภ.พ.30 ภาษาไทยถูกต้อง พร้อมอัปโหลดเข้าโปรแกรม RD Prep ของกรมสรรพากร",
        "เชื่อมต่อโฟลเดอร์บริษัท Express ก่อน แล้วเลือกงวดเดือน/ปี (พ.ศ.) ที่ต้องการยื่น",
        [this] { state().context().chooseDataFolder(); });

    setContent(scrollingPage({
        pageHeader("description", "ส่งออกไฟล์ยื่นภาษีสรรพากร (RD Prep .txt)",
                   "แปลงข้อมูลจาก Express เป็นไฟล์พร้อมนำเข้าโปรแกรม RD Prep (ภ.ง.ด.3, ภ.ง.ด.53 และ ภ.พ.30)"),
        new StepBar({"เลือกเดือนและปี (พ.ศ.)", "กดส่งออก ภ.ง.ด.3 / 53 / ภ.พ.30", "นำไฟล์ .txt ไปอัปโหลดใน RD Prep"}),
        shownWhen(guide, [this] { return !state().hasFolder(); }),
        buildPeriodCard(),
        tiles(280, {buildFormCard(
                        pnd3, [this] { state().exportWht("PND3"); }, state().pnd3Result()),
                    buildFormCard(
                        pnd53, [this] { state().exportWht("PND53"); }, state().pnd53Result()),
                    buildFormCard(
                        pp30, [this] { state().exportPp30(); }, state().pp30Result())}),
    }));
}

QWidget *TaxFilingExportPage::buildPeriodCard()
{
    auto *month =
        new DropDown(numberedMonthChoices(), [this](const QVariant &value) { state().setMonth(value.toInt()); });
    // The choices are laid out once, around the year the state holds while the page is built.
    // Choosing another year later does not shift the list.
    auto *year = new DropDown(yearChoicesAround(state().year()),
                              [this](const QVariant &value) { state().setYear(value.toInt()); });
    QProgressBar *progress = progressBar();
    progress->setFixedWidth(96);
    // The widget pointers are captured by value, since these locals are gone when a refresh runs.
    // Month and year are locked while busy because the state asks for its period again once the
    // engine has answered. A change in between would put another month into a file already named
    // for the first.
    onRefresh([=, this] {
        month->setValue(state().month());
        year->setValue(state().year());
        month->setEnabled(!state().busy());
        year->setEnabled(!state().busy());
        progress->setVisible(state().busy());
    });
    // The empty captions keep the others level with the drop-downs.
    Box *title = row({new Icon("calendar_month", Tone::Brand), label("งวดภาษีที่ต้องการยื่น:", TextStyle::Strong)});
    return card({row({labelled({}, title), labelled("เดือน", month), labelled("ปี (พ.ศ.)", year), labelled({}, progress),
                      stretch()})})
        ->padding(theme::cardPadding, theme::gap);
}

} // namespace kavolin
