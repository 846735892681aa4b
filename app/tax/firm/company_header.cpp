/*
 * Paints the dashboard's three-line heading row and sets the width of each column. One static list
 * holds titles, widths, alignments and tool tips, and both the painting and the sizing read it.
 * Its order must follow CompanyColumn, because a column number serves as the index. The last entry
 * stands for all shortcut columns, which share a heading but remain separate sections.
 */
#include "app/tax/firm/company_header.h"

#include "app/tax/firm/company_row.h"
#include "app/widgets/label.h"
#include "app/widgets/painting.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace kavolin {

namespace {

struct Heading {
    QString title;
    QString secondLine; ///< "%1" stands for the scope.
    int width;
    Qt::Alignment alignment;
    QString toolTip;
    QString wrapBefore; ///< The title of a narrow column takes two lines.
};

constexpr int lineHeight = 18;
// Also the index of the last heading below, so a new column ahead of Scan needs its heading at the
// same position.
constexpr int firstShortcut = static_cast<int>(CompanyColumn::Scan);

// clang-format off
const QList<Heading> headings{
    {"บริษัทลูกค้า", "ชื่อบริษัท / โฟลเดอร์", 170, Qt::AlignLeft},
    {"ภาษีซื้อค้างดึง", "สะสมทั้งฐาน", 96, Qt::AlignRight,
     "จำนวนใบภาษีซื้อที่ยังไม่ดึงเข้ายื่น ภ.พ.30 (ISVAT ที่ NEWNUM ว่าง) — นับสะสมทุกเดือนทุกปี"},
    {"ภ.พ.30 สุทธิ", "เฉพาะเดือนนี้", 96, Qt::AlignRight,
     "ภาษีขาย - ภาษีซื้อที่ดึงแล้ว เฉพาะเดือนที่เลือก\nยอดบวก = ต้องนำส่งภาษี · ยอดลบ = เครดิตภาษี"},
    {"ภ.ง.ด.3/53", "เฉพาะเดือนนี้", 84, Qt::AlignRight,
     "ยอดภาษีหัก ณ ที่จ่าย ภ.ง.ด.3 + 53 รวม และจำนวนรายการในเดือนที่เลือก"},
    {"จุดตรวจสุขภาพ", "%1 · กดดูได้", 116, Qt::AlignHCenter,
     "ผลรวม 3 หมวดปิดงบ: สต๊อกติดลบ + บิลไม่ Post GL + เลขภาษีผิด/ว่าง\n(ไม่นับ 0000000000000 และไม่รวมภาษีซื้อค้างดึง)"},
    {"ดึงภาษีซื้อ", "ติ๊กเอง", 48, Qt::AlignHCenter, "เช็กลิสต์บันทึกว่าดึงภาษีซื้อของเดือนนี้แล้ว", "ภาษีซื้อ"},
    {"ยื่น ภ.พ.30", "ติ๊กเอง", 48, Qt::AlignHCenter, "เช็กลิสต์บันทึกว่ายื่น ภ.พ.30 ของเดือนนี้แล้ว", "ภ.พ.30"},
    {"ยื่น ภ.ง.ด.", "ติ๊กเอง", 44, Qt::AlignHCenter, "เช็กลิสต์บันทึกว่ายื่น ภ.ง.ด.3/53 ของเดือนนี้แล้ว", "ภ.ง.ด."},
    {"ปิดงบแล้ว", "ติ๊กเอง", 44, Qt::AlignHCenter, "เช็กลิสต์บันทึกว่าปิดงบเดือนนี้เรียบร้อยแล้ว", "แล้ว"},
    {"ทางลัด / หมายเหตุ", "สลับบริษัท · ตรวจ · RD Prep", 26, Qt::AlignHCenter},
};
// clang-format on

const Heading &headingOf(int column)
{
    // The shortcuts after the first fall back to the shared last heading: column 12 reads entry 9.
    // The lower bound catches -1, which logicalIndexAt gives for a point outside the sections.
    return headings[std::clamp(column, 0, firstShortcut)];
}

} // namespace

CompanyHeader::CompanyHeader() : QHeaderView(Qt::Horizontal)
{
    setFixedHeight(3 * lineHeight + theme::gap);
    // Without this a style's own minimum could widen the 26 pixel shortcut columns and upset the
    // sum in sizeSections.
    setMinimumSectionSize(0);
    setSectionResizeMode(Fixed);
}

QList<TableColumn> CompanyHeader::columns()
{
    QList<TableColumn> columns;
    for (int column = 0; column < companyColumnCount; ++column)
        columns.append({headingOf(column).title, headingOf(column).width, headingOf(column).alignment});
    return columns;
}

QRect CompanyHeader::textArea(const QRect &cell, Qt::Alignment alignment)
{
    // The text is inset only on the side it is aligned to, so centred text keeps the full width of
    // a narrow cell.
    return cell.adjusted(alignment & Qt::AlignLeft ? theme::gap : 0, 0,
                         alignment & Qt::AlignRight ? -theme::smallGap : 0, 0);
}

void CompanyHeader::sizeSections()
{
    // The columns after the name take 732 pixels together. A header 1000 wide leaves 268 for the
    // name; one 850 wide would leave 118, so the name keeps its 170 and the sections add up to
    // 902, more than is visible.
    int left = width();
    for (int column = 1; column < count(); ++column) {
        resizeSection(column, headingOf(column).width);
        left -= headingOf(column).width;
    }
    resizeSection(0, std::max(left, headingOf(0).width));
}

void CompanyHeader::setScopeLabel(const QString &scopeLabel)
{
    m_scopeLabel = scopeLabel;
    // The label is put into the heading text only while painting, so a repaint is all it takes to
    // show the new one.
    viewport()->update();
}

void CompanyHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const int radius = theme::controlRadius - 1;
    // The box reaches one radius below the viewport, which cuts off its lower corners and leaves
    // only the upper ones round.
    paintBox(painter, viewport()->rect().adjusted(0, 0, 0, radius), theme::page, theme::clear, radius);
    painter.fillRect(0, height() - 1, width(), 1, theme::border);

    for (int column = 0; column < headings.size(); ++column) {
        const Heading &heading = headings[column];
        // The shared heading spans six sections of 26 pixels, 156 in all. Multiplying the first
        // one's size works because headingOf gives every shortcut the same width.
        const int span = column == firstShortcut ? companyColumnCount - firstShortcut : 1;
        const QRect cell(sectionViewportPosition(column), 0, span * sectionSize(column), lineHeight);
        const auto paint = [&](int line, const QString &text, TextStyle style) {
            paintLine(painter, textArea(cell, heading.alignment).translated(0, theme::gap / 2 + line * lineHeight),
                      text, theme::fontOf(style), theme::colorOf(style), heading.alignment);
        };
        const qsizetype wrap = heading.title.indexOf(heading.wrapBefore);
        paint(0, heading.title.left(wrap).trimmed(), TextStyle::SmallStrong);
        paint(1, heading.title.mid(wrap), TextStyle::SmallStrong);
        paint(2, QString(heading.secondLine).replace("%1", m_scopeLabel), TextStyle::Caption);
    }
}

void CompanyHeader::resizeEvent(QResizeEvent *event)
{
    // The name column depends on the header's width, so the sections are shared out again at each
    // resize.
    QHeaderView::resizeEvent(event);
    sizeSections();
}

bool CompanyHeader::viewportEvent(QEvent *event)
{
    // Tool tips are answered here from the headings list; other events keep their usual handling.
    if (event->type() != QEvent::ToolTip)
        return QHeaderView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    QToolTip::showText(help->globalPos(), plainToolTip(headingOf(logicalIndexAt(help->pos())).toolTip), this);
    return true;
}

} // namespace kavolin
