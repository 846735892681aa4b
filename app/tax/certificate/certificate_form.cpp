/*
 * Composes the certificate from one register row and the company's details, then fits it to the
 * paper. Elements are functions from a width to a drawing, so the form is put together first and
 * laid out afterwards at whatever width is tried. Its upper part runs from the titles to the
 * payer's conditions and its lower part holds the signature; they are laid out apart so that the
 * lower one can rest on the bottom edge. If both do not fit in the height, they are laid out again
 * at a larger size.
 */
#include "app/tax/certificate/certificate_form.h"

#include "app/engine/company_info.h"
#include "app/tax/certificate/certificate_texts.h"
#include "app/tax/filing/filing_fields.h"
#include "app/tax/filing/tax_registers.h"

namespace kavolin {

namespace {

using namespace pdf;

constexpr QColor noteGrey{0x61, 0x61, 0x61};
constexpr QColor numberBoxGrey{0x42, 0x42, 0x42};
constexpr QColor headingFill{0xEE, 0xEE, 0xEE};
constexpr QColor totalFill{0xF5, 0xF5, 0xF5};

QString orElse(const QString &value, const char *fallback)
{
    return value.isEmpty() ? fallback : value;
}

QString tickBox(bool ticked)
{
    return ticked ? "[ / ]" : "[   ]";
}

QMarginsF around(double padding)
{
    return {padding, padding, padding, padding};
}

Element box(double padding, const Element &content)
{
    return framed({}, padded(around(padding), content));
}

// Keeps references to the row and the company, which must outlive it. The elements it returns hold
// copies of their texts and types, so they can be laid out without the Form, and more than once.
class Form {
public:
    Form(const WhtCertificateData &row, const CompanyInfo &company, const Face &regular, const Face &bold)
        : m_row(row),
          m_company(company),
          m_body{regular, 9.5},
          m_bold{bold, 9.5},
          m_title{bold, 13.5},
          m_subtitle{bold, 10},
          m_note{regular, 8.5, noteGrey}
    {
    }

    Element top() const
    {
        return column({header(), gap(10), payer(), gap(8), payee(), gap(8), returns(), gap(8), income(), gap(6),
                       taxInWords(), gap(8), conditions()});
    }

    Element bottom() const
    {
        // A right-aligned text takes the full width of the box, so the lines end at the same edge
        // whatever their length.
        const auto right = [this](const QString &content) { return text(content, m_body, Qt::AlignRight); };
        const QString dots(55, '.');
        return column({
            box(10, column({right("ขอรับรองว่าข้อความและตัวเลขดังกล่าวข้างต้นถูกต้องตรงกับความจริงทุกประการ"), gap(28),
                            right("ลงชื่อ " + dots + " ผู้จ่ายเงิน"), gap(4), right("( " + dots + " )"), gap(4),
                            right("วัน เดือน ปี ที่ออกหนังสือรับรอง: " + thaiLongDate(m_row.taxDate))})),
            gap(4),
            text("สร้างอัตโนมัติโดย Kavolin (Kavolin) จากแฟ้ม ISTAX.DBF ของ Express Accounting", m_note, Qt::AlignHCenter),
        });
    }

private:
    Element header() const
    {
        const Element titles = column({
            text("หนังสือรับรองการหักภาษี ณ ที่จ่าย", m_title, Qt::AlignHCenter),
            gap(2),
            text("ตามมาตรา 50 ทวิ แห่งประมวลรัษฎากร", m_subtitle, Qt::AlignHCenter),
            gap(2),
            text("ฉบับที่ 1 (สำหรับผู้ถูกหักภาษี ณ ที่จ่าย ใช้แนบพร้อมกับแบบแสดงรายการภาษี)", m_note, Qt::AlignHCenter),
        });
        const Element numbers = column({
            text("เลขที่: " + m_row.taxNumber, m_bold),
            gap(2),
            text("อ้างอิง: " + orElse(m_row.refNumber, "-"), m_body),
            text("แบบ: " + m_row.formLabel(), m_body),
        });
        // The number box keeps its 145 points and the titles are centred in what remains: at the
        // starting size 547.3 - 2 * 14 - 145, about 374 points.
        return withSide(titles, framed({.color = numberBoxGrey}, padded(around(6), numbers)), 145);
    }

    Element party(const QString &role, const QString &taxId, const QString &name, const QString &address) const
    {
        // The role has to be left-aligned: such a text is only as wide as its words, and the tax
        // id gets the rest of the line. Any other alignment would claim the whole width and leave
        // none.
        return column({
            line(text(role, m_bold), text("เลขประจำตัวผู้เสียภาษีอากร: " + formatTaxId(taxId), m_bold, Qt::AlignRight)),
            gap(3),
            text("ชื่อ: " + name, m_body),
            gap(2),
            text("ที่อยู่: " + orElse(address, "-"), m_body),
        });
    }

    Element payer() const
    {
        return box(8, party("ผู้มีหน้าที่หักภาษี ณ ที่จ่าย :", m_company.taxId, orElse(m_company.name, "(กรุณาตรวจสอบ ISINFO.DBF)"),
                            m_company.address()));
    }

    Element payee() const
    {
        return box(8, column({party("ผู้ถูกหักภาษี ณ ที่จ่าย :", m_row.taxId, m_row.fullName(), m_row.address), gap(2),
                              text("สาขา: " + branchText(m_row.branch), m_body)}));
    }

    Element returns() const
    {
        // Only the two returns that are tested on the row below can be ticked; the others keep the
        // default and print an empty box.
        const auto entry = [this](const char *name, bool ticked = false) {
            return text(tickBox(ticked) + name, ticked ? m_bold : m_body);
        };
        const QList<Element> entries{
            entry(" (1) ภ.ง.ด.1ก"),
            entry(" (2) ภ.ง.ด.1ก พิเศษ"),
            entry(" (3) ภ.ง.ด.2"),
            entry(" (4) ภ.ง.ด.3", m_row.isPnd3()),
            entry(" (5) ภ.ง.ด.2ก"),
            entry(" (6) ภ.ง.ด.3ก"),
            entry(" (7) ภ.ง.ด.53", m_row.isPnd53()),
        };
        return framed({}, padded({8, 6, 8, 6}, wrapping(entries, 14, 4)));
    }

    Element income() const
    {
        const auto heading = [this](const char *title) {
            return padded(around(6), text(title, m_bold, Qt::AlignHCenter));
        };
        const auto item = [this](const QString &content, Qt::Alignment side) {
            return padded(around(8), text(content, m_body, side));
        };
        const auto total = [this](const QString &content) {
            return padded(around(6), text(content, m_bold, Qt::AlignRight));
        };
        const Element description = column({
            text("5. การจ่ายเงินได้ที่ต้องหักภาษี ณ ที่จ่าย ตามคำสั่งกรมสรรพากร", m_bold),
            gap(6),
            text("รายการ: " + orElse(m_row.incomeType, "ค่าบริการ/ค่าจ้าง"), m_body),
            gap(4),
            text("อัตราภาษีที่หัก: " + fixedAmountText(m_row.rate) + " %", m_body),
            gap(4),
            text("เลขที่เอกสารอ้างอิง: " + orElse(m_row.refNumber, "-"), m_body),
        });
        const QString amount = formatAmountGrouped(m_row.amount);
        const QString tax = formatAmountGrouped(m_row.taxAmount);
        // The three rows share these widths, which keeps their columns in line. They add up to
        // 9.6, so of the 519.3 points at the starting size the first column gets 4.2 / 9.6, about
        // 227, and the others about 97 each.
        const QList<double> shares{4.2, 1.8, 1.8, 1.8};
        // Rows follow without a gap to read as one table. The description sets a least height of
        // 180 points for its row, and gap(0) fills the date column of the total, because cells and
        // shares are matched by index.
        return column({
            tableRow(shares, {.fill = headingFill},
                     {heading("ประเภทเงินได้พึงประเมินที่จ่าย"), heading("วัน เดือน ปี ที่จ่าย"), heading("จำนวนเงินที่จ่าย (บาท)"),
                      heading("ภาษีที่หักและนำส่งไว้")}),
            tableRow(shares, {},
                     {padded(around(8), description, 180), item(thaiLongDate(m_row.taxDate), Qt::AlignHCenter),
                      item(amount, Qt::AlignRight), item(tax, Qt::AlignRight)}),
            tableRow(shares, {.fill = totalFill},
                     {total("รวมเงินที่จ่ายและภาษีที่หักนำส่ง"), gap(0), total(amount), total(tax)}),
        });
    }

    Element taxInWords() const
    {
        // The spaces that end the label are measured with it and keep the words at a distance.
        return box(7, line(text("รวมเงินภาษีที่หักนำส่ง (ตัวอักษร):  ", m_bold), text(bahtText(m_row.taxAmount), m_bold)));
    }

    Element conditions() const
    {
        // A condition other than "1" to "4" leaves all four boxes empty.
        const auto entry = [this](const char *number, const char *name) {
            return text(tickBox(m_row.condition == number) + name, m_body);
        };
        return box(8, wrapping({text("ผู้จ่ายเงิน:", m_bold), entry("1", " (1) หัก ณ ที่จ่าย"), entry("2", " (2) ออกให้ตลอดไป"),
                                entry("3", " (3) ออกให้ครั้งเดียว"), entry("4", " (4) อื่นๆ")},
                               14, 4));
    }

    const WhtCertificateData &m_row;
    const CompanyInfo &m_company;
    Type m_body;
    Type m_bold;
    Type m_title;
    Type m_subtitle;
    Type m_note;
};

} // namespace

Drawing buildWhtCertificatePage(const WhtCertificateData &row, const CompanyInfo &company, const Face &regular,
                                const Face &bold)
{
    const Form form(row, company, regular, bold);
    // Both parts need the same side padding for their boxes to line up.
    const Element top = padded({14, 14, 14, 4}, form.top());
    const Element bottom = padded({14, 4, 14, 14}, form.bottom());
    // Starts at 547.3 by 793.9 points and grows by 5 percent a turn, next to 574.6 by 833.6. Wider
    // texts wrap into fewer lines while the height grows too, until both parts fit; the loop has
    // no other end.
    for (QSizeF size = certificatePaper.shrunkBy(around(certificateMargin));; size *= 1.05) {
        const Drawing upper = top(size.width());
        const Drawing lower = bottom(size.width());
        if (upper.size.height() + lower.size.height() > size.height())
            continue;
        Drawing page{.size = size, .frames = {{QRectF({0, 0}, size), {.width = 1.2}}}};
        page.place(upper, 0, 0);
        // Height to spare falls between the two parts.
        page.place(lower, 0, size.height() - lower.size.height());
        return page;
    }
}

} // namespace kavolin
