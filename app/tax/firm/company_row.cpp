/*
 * Turns a company row into the text, tone, tool tip and look of each table cell, without drawing
 * anything. cellOf chooses by column: figures pass through figureCell, which deals with a missing
 * or failed scan first, shortcuts share one builder, and the remaining columns are tick boxes.
 * tickOf links those boxes to the checklist fields behind them.
 */
#include "app/tax/firm/company_row.h"

#include "app/engine/engine_result.h"
#include "app/foundation/text_formats.h"
#include "app/platform/paths.h"

namespace kavolin {

namespace {

using Look = CompanyCell::Look;

QString baht(double amount)
{
    return formatMoney(amount) + " บาท";
}

QString invoices(qint64 count)
{
    return formatThousands(count) + " ใบ";
}

QString items(qint64 count)
{
    return formatThousands(count) + " รายการ";
}

CompanyCell nameCell(const CompanyRow &row)
{
    // A note may hold line breaks; simplified() folds them into single spaces so that the detail
    // stays on one line.
    const QString &note = row.checklist.note;
    return {.text = row.displayName(),
            .detail = baseName(row.company.dataDir) + (note.isEmpty() ? "" : " · " + note.simplified()),
            .toolTip = "กดเพื่อสลับเข้าบริษัท \"" + row.displayName() + '"',
            .pressable = true};
}

CompanyCell unclaimedVatCell(const CompanyRow &row)
{
    // The summary is dereferenced unchecked here and in the next figure builders, so they are to
    // be called through figureCell, which has made sure that there is one.
    const FirmTaxSummary &summary = *row.summary;
    if (!row.hasUnclaimedVat())
        return {.text = "ครบแล้ว", .tone = Tone::Success, .toolTip = "ไม่มีใบภาษีซื้อค้างดึง"};
    const QStringList tip{
        "ภาษีซื้อค้างดึงรวม " + invoices(summary.unclaimedVatCount) + " (" + baht(summary.unclaimedVatAmount) + ")",
        "• เดือนนี้: " + invoices(summary.unclaimedVatCurrent),
        "• ค้าง 1–6 เดือน (ยังดึงทัน): " + invoices(summary.unclaimedVat1to6),
        "• เกิน 6 เดือน (หมดสิทธิ์เคลม): " + invoices(summary.unclaimedVatOver6),
    };
    return {.text = invoices(summary.unclaimedVatCount),
            .detail = "ภาษี " + formatMoney(summary.unclaimedVatAmount),
            .tone = Tone::Warning,
            .toolTip = tip.join('\n')};
}

CompanyCell netVatCell(const CompanyRow &row)
{
    const double net = row.summary->netVat();
    using Words = std::pair<QString, QString>;
    // Only the sign decides the words: 500 is tax to remit, -500 a credit to carry forward and
    // exactly 0 nothing to send. The cell's text keeps the minus sign, and a credit shares the
    // success tone with zero.
    const auto [brief, full] = net > 0   ? Words{"ต้องนำส่ง", "ต้องนำส่งภาษี"}
                               : net < 0 ? Words{"เครดิตภาษี", "เครดิตภาษียกไป"}
                                         : Words{"ไม่ต้องส่ง", "ไม่มีภาษีต้องส่ง"};
    const QStringList tip{
        "เฉพาะงวด " + row.monthLabel,
        "ภาษีขาย: " + baht(row.summary->outputVat),
        "ภาษีซื้อที่ดึงแล้ว: " + baht(row.summary->inputVat),
        "สุทธิ: " + baht(net) + " (" + full + ")",
    };
    return {.text = formatMoney(net),
            .detail = brief,
            .tone = net > 0 ? Tone::Info : Tone::Success,
            .toolTip = tip.join('\n')};
}

CompanyCell withholdingCell(const CompanyRow &row)
{
    const FirmTaxSummary &summary = *row.summary;
    // The cell shows both forms added up, so the tool tip is where their separate amounts and
    // counts can be read.
    const QStringList tip{
        "เฉพาะงวด " + row.monthLabel,
        "ภ.ง.ด.3: " + baht(summary.pnd3Tax) + " (" + items(summary.pnd3Count) + ")",
        "ภ.ง.ด.53: " + baht(summary.pnd53Tax) + " (" + items(summary.pnd53Count) + ")",
    };
    return {.text = formatMoney(summary.pnd3Tax + summary.pnd53Tax),
            .detail = items(summary.pnd3Count + summary.pnd53Count),
            .toolTip = tip.join('\n')};
}

CompanyCell healthCell(const CompanyRow &row)
{
    // The badge can be pressed even when no issue was found, though only the other one invites it
    // with a detail line.
    if (!row.hasIssues())
        return {.look = Look::Badge, .text = "ปกติ", .tone = Tone::Success, .pressable = true};
    return {.look = Look::Badge,
            .text = formatThousands(row.summary->closingCheckCount()) + " จุด",
            .detail = "กดดูรายละเอียด",
            .tone = Tone::Danger,
            .pressable = true};
}

/// Without a good scan there is no figure, since a zero would read as all being well.
CompanyCell figureCell(const CompanyRow &row, CompanyCell (*fromSummary)(const CompanyRow &))
{
    // The order matters: the error lies inside the summary, so the summary has to be there before
    // it is read. A failed scan still leaves a summary, whose figures must not be shown, and its
    // error goes into the tool tip.
    if (!row.summary)
        return {.look = Look::Faint, .text = "ยังไม่สแกน"};
    if (row.summary->error)
        return {.text = "ERR", .tone = Tone::Danger, .toolTip = friendlyEngineError(*row.summary->error)};
    return fromSummary(row);
}

CompanyCell shortcut(const QString &glyph, const QString &name, Tone tone = Tone::Neutral)
{
    return {.look = Look::Shortcut, .text = name, .tone = tone, .toolTip = name, .glyph = glyph, .pressable = true};
}

CompanyCell scanShortcut(const CompanyRow &row)
{
    // The look and the press follow separate flags. A company that waits while canScan is false
    // keeps its refresh glyph but does not react, and one being scanned shows the spinner.
    CompanyCell cell = shortcut("refresh", "สแกนเฉพาะบริษัทนี้ใหม่");
    cell.look = row.scanning ? Look::Spinner : Look::Shortcut;
    cell.pressable = row.canScan;
    return cell;
}

} // namespace

Tick tickOf(CompanyColumn column)
{
    // The map is built on the first call and kept. For a column that is not in it, value() gives a
    // default Tick, which is a null member pointer.
    static const QMap<CompanyColumn, Tick> ticks{
        {CompanyColumn::VatPulled, &FirmChecklist::doneVatPull},
        {CompanyColumn::Pp30Filed, &FirmChecklist::donePp30},
        {CompanyColumn::PndFiled, &FirmChecklist::donePnd},
        {CompanyColumn::Closed, &FirmChecklist::doneClose},
    };
    return ticks.value(column);
}

CompanyCell cellOf(const CompanyRow &row, CompanyColumn column)
{
    using enum CompanyColumn;
    switch (column) {
    case Company:
        return nameCell(row);
    case UnclaimedVat:
        return figureCell(row, unclaimedVatCell);
    case NetVat:
        return figureCell(row, netVatCell);
    case Withholding:
        return figureCell(row, withholdingCell);
    case Health:
        return figureCell(row, healthCell);
    case Scan:
        return scanShortcut(row);
    case Open:
        return shortcut("login", "สลับเข้าบริษัทนี้");
    case OpenHealthCheck:
        return shortcut("health_and_safety", "เปิดตรวจสุขภาพบริษัทนี้");
    case OpenRdPrep:
        return shortcut("description", "ส่งออก RD Prep บริษัทนี้");
    case Note:
        return shortcut("edit_note", "แก้ไขหมายเหตุ / ผู้รับผิดชอบ");
    case Remove:
        return shortcut("delete_outline", "นำออกจากรายชื่อ", Tone::Danger);
    // Reached by the four columns that tickOf knows. A new CompanyColumn without a tick box needs
    // a case of its own above, since it would otherwise land here and the checklist would be read
    // through a null member pointer.
    default:
        return {.look = Look::TickBox,
                .tone = column == Closed ? Tone::Success : Tone::Brand,
                .ticked = row.checklist.*tickOf(column),
                .pressable = true};
    }
}

} // namespace kavolin
