/*
 * Turns the engine's text files into the Excel workbook for the auditor and returns the figures
 * that the page shows. A PackWriter serves one call: write() reads meta.txt and then tb.txt,
 * gl.txt, ar.txt, ap.txt and inv.txt, adding a sheet for each of these five and collecting counts
 * and totals in m_summary. The cover sheet is filled last, from that summary. Amounts are added up
 * as doubles and rounded to whole satang at the end.
 */
#include "app/tax/auditor/auditor_workbook.h"

#include "app/engine/engine_lines.h"
#include "app/engine/exchange_file.h"
#include "app/foundation/text_formats.h"
#include "app/platform/paths.h"
#include "app/tax/report_sheet.h"
#include "common/calendar.h"
#include "common/decimal.h"

#include <QFileInfo>

#include <array>

namespace kavolin {

namespace {

constexpr auto decimal = ReportColumn::decimal;
/// What Excel can hold below the heading row.
constexpr qint64 mostLedgerRows = 1'048'575;

// A missing file reads as an empty one, so its sheet has no lines and its totals are zero.
QString textOrEmpty(const QString &path)
{
    return QFileInfo::exists(path) ? readEngineFile(path) : QString();
}

/// Hands over each line after the header, since a year's ledger is too large to keep as lists. Gives their number.
qint64 readPipeRows(const QString &path, const std::function<void(const QStringList &fields)> &take)
{
    const QString text = textOrEmpty(path);
    const qsizetype headerEnd = text.indexOf('\n');
    qint64 count = 0;
    // Text without a line break is at most a header, so it yields no lines and a count of 0.
    forEachRecord(headerEnd < 0 ? QStringView() : QStringView(text).mid(headerEnd), [&](const QStringList &fields) {
        // Counts each line handed over, whether or not take uses it.
        ++count;
        take(fields);
    });
    return count;
}

/// Without the dust that adding many doubles leaves.
double rounded(double total)
{
    // Goes through whole satang: 0.1 + 0.2 is slightly above 0.3 as a double, becomes 30 satang
    // and comes back as 0.30.
    return common::toBaht(common::toSatang(total));
}

// Meant for a single write(): the workbook, the summary and the ledger count build up in the
// members and are not reset.
class PackWriter {
public:
    PackWriter(QString folder, QDateTime now) : m_folder(std::move(folder)), m_now(std::move(now)) {}

    AuditorPackSummary write(const QString &path)
    {
        // Added first to be the first tab, but filled only after the other sheets, as its rows
        // need their totals. The reference must therefore stay valid while more sheets are added.
        SheetWriter &cover = m_workbook.addSheet("ปก-สรุปปิดงบ");
        readMeta();
        addTrialBalance();
        addLedger();
        std::tie(m_summary.arRows, m_summary.arTotal) =
            addDebts("ar.txt", "ลูกหนี้สิ้นปี (AR)", "รหัสลูกค้า", "ชื่อลูกค้า", "รวมลูกหนี้ค้างชำระ");
        std::tie(m_summary.apRows, m_summary.apTotal) =
            addDebts("ap.txt", "เจ้าหนี้สิ้นปี (AP)", "รหัสผู้จำหน่าย", "ชื่อผู้จำหน่าย", "รวมเจ้าหนี้ค้างชำระ");
        addInventory();
        // Has to come after all the add methods; until then the counts and totals in m_summary are
        // incomplete.
        for (const CellRow &row : coverRows())
            cover.addRow(row);
        m_workbook.save(path);
        m_summary.savedPath = path;
        return m_summary;
    }

private:
    void readMeta()
    {
        // Stands unless a PERIOD line gives a readable year.
        m_summary.fiscalYear = m_now.date().year();
        forEachRecord(textOrEmpty(joinPath(m_folder, "meta.txt")), [&](const QStringList &fields) {
            // The lines read here are COMPANY with name and tax number, and PERIOD with year and
            // closing date. Others are passed over, and a repeated one replaces the earlier
            // values.
            if (fields.size() >= 3 && fields[0] == "COMPANY") {
                m_summary.companyName = fields[1].trimmed();
                m_taxId = fields[2].trimmed();
            } else if (fields.size() >= 3 && fields[0] == "PERIOD") {
                bool isYear = false;
                // toShort also rejects numbers above 32767, so a full date such as 20241231 is not
                // taken for a year and the default stays.
                if (const int year = fields[1].toShort(&isYear); isYear)
                    m_summary.fiscalYear = year;
                m_asOf = fields[2].trimmed();
            }
        });
    }

    void addTrialBalance()
    {
        ReportSheet sheet(m_workbook, "งบทดลอง (TB)",
                          {{"รหัสบัญชี"},
                           {"ชื่อบัญชี"},
                           {"หมวด"},
                           {"ยกมา เดบิต", decimal},
                           {"ยกมา เครดิต", decimal},
                           {"เคลื่อนไหว เดบิต", decimal},
                           {"เคลื่อนไหว เครดิต", decimal},
                           {"คงเหลือ เดบิต", decimal},
                           {"คงเหลือ เครดิต", decimal}});
        std::array<double, 6> totals{};
        m_summary.tbRows = readPipeRows(joinPath(m_folder, "tb.txt"), [&](const QStringList &fields) {
            // The amounts are fields 5 to 10, so a line needs at least eleven fields to fill the
            // six columns.
            if (fields.size() < 11)
                return;
            const QStringList amounts = fields.mid(5, totals.size());
            // Fields 3 and 4 are left out: three text fields and six amounts make up the nine
            // columns.
            sheet.addLine(fields.mid(0, 3) + amounts);
            for (int index = 0; double &total : totals)
                total += decimalOrZero(amounts[index++]);
        });
        // Three text cells come first, so that the totals land under the six amount columns.
        CellRow totalRow{"รวมทั้งสิ้น", "", ""};
        for (const double total : totals)
            totalRow << rounded(total);
        sheet.writer().addRow(totalRow);
        // Totals 4 and 5 are the closing debit and credit, the two sides that isBalanced()
        // compares.
        m_summary.tbClosingDebit = rounded(totals[4]);
        m_summary.tbClosingCredit = rounded(totals[5]);
    }

    void addLedger()
    {
        ReportSheet sheet(
            m_workbook, "แยกประเภท (GL)",
            {{"วันที่"}, {"เลขที่ใบสำคัญ"}, {"รหัสบัญชี"}, {"ชื่อบัญชี"}, {"คำอธิบาย"}, {"เดบิต", decimal}, {"เครดิต", decimal}});
        m_summary.glRows = readPipeRows(joinPath(m_folder, "gl.txt"), [&](const QStringList &fields) {
            // Counting goes on past the limit although no more lines are written, which is how
            // coverRows() learns that the sheet was cut short. The length is tested first, so
            // short lines are not counted.
            if (fields.size() >= 9 && ++m_ledgerLines <= mostLedgerRows)
                sheet.addLine(fields.mid(0, 2) + fields.mid(4));
        });
    }

    /// Gives the number of bills and what is outstanding.
    std::pair<qint64, double> addDebts(const QString &file, const QString &name, const QString &codeTitle,
                                       const QString &nameTitle, const QString &totalTitle)
    {
        ReportSheet sheet(m_workbook, name,
                          {{"เลขที่เอกสาร"},
                           {"วันที่เอกสาร"},
                           {"ครบกำหนด"},
                           {codeTitle},
                           {nameTitle},
                           {"TaxID"},
                           {"ยอดสุทธิบิล", decimal},
                           {"ยอดค้างชำระ", decimal},
                           {"อายุหนี้ (วัน)", ReportColumn::whole}});
        double total = 0;
        const qint64 count = readPipeRows(joinPath(m_folder, file), [&](const QStringList &fields) {
            // Field 7 is the outstanding amount, the eighth column; the net amount of the bill
            // beside it is not added up.
            total += decimalOrZero(fields.value(7));
            if (fields.size() >= 9)
                sheet.addLine(fields);
        });
        // Six empty cells put the total under the outstanding amount.
        sheet.writer().addRow({totalTitle, "", "", "", "", "", "", rounded(total), ""});
        return {count, rounded(total)};
    }

    void addInventory()
    {
        ReportSheet sheet(
            m_workbook, "สินค้าคงเหลือ (INV)",
            {{"รหัสสินค้า"}, {"ชื่อสินค้า"}, {"คลัง"}, {"จำนวนคงเหลือ", decimal}, {"ทุนต่อหน่วย", decimal}, {"มูลค่ารวม", decimal}});
        double total = 0;
        m_summary.invRows = readPipeRows(joinPath(m_folder, "inv.txt"), [&](const QStringList &fields) {
            if (fields.size() < 6)
                return;
            // Adds up the value of each line as given, without multiplying quantity by unit cost
            // again.
            total += decimalOrZero(fields[5]);
            sheet.addLine(fields);
        });
        m_summary.inventoryTotal = rounded(total);
        sheet.writer().addRow({"รวมมูลค่าสินค้าคงเหลือ", "", "", "", "", m_summary.inventoryTotal});
    }

    QList<CellRow> coverRows() const
    {
        const AuditorPackSummary &pack = m_summary;
        const int year = pack.fiscalYear;
        // When the sides differ, the note gives debit minus credit, so a negative figure means
        // that the credit side is larger.
        const QString balanceNote = pack.isBalanced()
                                        ? "สมดุล (Dr = Cr)"
                                        : "ไม่สมดุล ต่าง " + formatFixed(pack.tbClosingDebit - pack.tbClosingCredit, 2);
        // Exactly 1,048,575 lines still fit and count as complete; one more and the note says that
        // only the first ones are shown.
        const QString ledgerNote =
            m_ledgerLines <= mostLedgerRows ? "ครบทั้งปี" : "แสดง " + formatThousands(mostLedgerRows) + " รายการแรก";
        // A year below 2400 is taken as Gregorian: 2024 shows 2567 as its Buddhist year, while
        // 2567 is repeated unchanged. The ledger's amount is a plain 0.0, as no total is kept for
        // it. The report time is cut to 19 characters, which is the date and time to the second
        // without a zone.
        return {
            {"ชุดกระดาษทำการปิดงบปีส่งผู้สอบบัญชี (CPA Working Paper Pack)"},
            {"จัดทำโดย", "Kavolin (Kavolin)"},
            {"บริษัท", pack.companyName},
            {"เลขประจำตัวผู้เสียภาษี", m_taxId},
            {"ปีบัญชี", QString("%1 (พ.ศ. %2)").arg(year).arg(year < 2400 ? year + common::buddhistEraOffset : year)},
            {"ณ วันที่", m_asOf},
            {"วันที่ออกรายงาน", m_now.toString(Qt::ISODate).left(19)},
            {},
            {"สรุปกระดาษทำการ", "จำนวนรายการ", "ยอดรวม (บาท)", "หมายเหตุ"},
            {"งบทดลอง (Trial Balance) — เดบิต", pack.tbRows, pack.tbClosingDebit, balanceNote},
            {"งบทดลอง (Trial Balance) — เครดิต", pack.tbRows, pack.tbClosingCredit, ""},
            {"บัญชีแยกประเภท (General Ledger)", pack.glRows, 0.0, ledgerNote},
            {"รายละเอียดลูกหนี้สิ้นปี (AR)", pack.arRows, pack.arTotal, "เฉพาะบิลค้างชำระ"},
            {"รายละเอียดเจ้าหนี้สิ้นปี (AP)", pack.apRows, pack.apTotal, "เฉพาะบิลค้างชำระ"},
            {"สินค้าคงเหลือสิ้นปี (Inventory)", pack.invRows, pack.inventoryTotal, "มูลค่าตามทุนเฉลี่ย/STLOC"},
        };
    }

    QString m_folder;
    QDateTime m_now;
    WorkbookWriter m_workbook{"ไม่สามารถสร้างไฟล์ Excel CPA Working Paper Pack ได้"};
    AuditorPackSummary m_summary;
    QString m_taxId;
    QString m_asOf;
    // Ledger lines with enough fields, including those beyond the sheet's limit.
    qint64 m_ledgerLines = 0;
};

} // namespace

bool AuditorPackSummary::isBalanced() const
{
    // Compares whole satang and lets a difference of up to four pass: 1000.00 against 1000.04 is
    // balanced, against 1000.05 it is not.
    return std::abs(common::toSatang(tbClosingDebit) - common::toSatang(tbClosingCredit)) < 5;
}

AuditorPackSummary writeAuditorWorkbook(const QString &folder, const QString &path, const QDateTime &now)
{
    // The writer lives only for this call and copies the folder and the time, so it shares no
    // state with the page while it runs in the background.
    return PackWriter(folder, now).write(path);
}

} // namespace kavolin
