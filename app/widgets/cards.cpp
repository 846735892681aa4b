#include "app/widgets/cards.h"

#include <QMap>

namespace kavolin {

namespace {

QString usualGlyph(Tone tone)
{
    static const QMap<Tone, QString> glyphs{
        {Tone::Success, "check_circle"}, {Tone::Warning, "warning_amber"}, {Tone::Danger, "error_outline"}};
    return glyphs.value(tone, "info_outline");
}

} // namespace

Box *pageHeader(const QString &glyph, const QString &title, const QString &subtitle)
{
    Box *plate = column({new Icon(glyph, theme::surface, 28)})
                     ->padding(10)
                     ->surface(theme::navy, theme::clear, theme::cardRadius);
    return row({plate, grow(stack({label(title, TextStyle::Title), label(subtitle, TextStyle::Muted)}))})
        ->spacing(theme::sectionGap);
}

Box *cardHeading(const QString &glyph, const QString &title, Tone tone)
{
    return row({glyph.isEmpty() ? nullptr : new Icon(glyph, tone, 22), grow(label(title, TextStyle::Heading))})
        ->spacing(theme::smallGap);
}

Badge::Badge(const QString &text, Tone tone, const QString &glyph)
    : Box(Qt::Horizontal), m_icon(new Icon({}, tone, 16)), m_label(label({}, TextStyle::SmallStrong)->maxLines(1))
{
    add(m_icon)->add(m_label)->spacing(6)->padding(10, 3)->surface({}, {}, 13);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    set(text, tone, glyph);
}

void Badge::set(const QString &text, Tone tone, const QString &glyph)
{
    this->tone(tone);
    m_icon->setGlyph(glyph, tone);
    m_icon->setHidden(glyph.isEmpty());
    m_label->tone(tone)->setText(text);
}

Notice::Notice(Tone tone, const QString &text, const QString &glyph)
    : Box(Qt::Horizontal), m_icon(new Icon({})), m_label(label())
{
    add(m_icon)->add(grow(m_label))->padding(theme::gap, theme::smallGap);
    set(tone, text, glyph);
}

void Notice::set(Tone tone, const QString &text, const QString &glyph)
{
    this->tone(tone);
    m_icon->setGlyph(glyph.isEmpty() ? usualGlyph(tone) : glyph, tone);
    m_label->tone(tone)->setText(text);
    setShown(this, !text.isEmpty());
}

StatCard::StatCard(const QString &glyph, const QString &caption, const QString &value, Tone tone)
    : Box(Qt::Vertical),
      m_glyph(glyph),
      m_icon(new Icon(glyph, tone, 18)),
      m_value(label({}, TextStyle::Heading)),
      m_detail(label({}, TextStyle::Caption))
{
    add(row({m_icon, grow(label(caption, TextStyle::Muted))})->spacing(6))->add(m_value)->add(m_detail);
    spacing(2)->padding(theme::sectionGap, theme::gap);
    m_icon->setHidden(glyph.isEmpty());
    set(value, tone);
}

void StatCard::set(const QString &value, Tone tone, const QString &detail)
{
    const bool plain = tone == Tone::Neutral;
    const theme::ToneColors &colors = theme::colorsOf(tone);
    surface(plain ? theme::surface : colors.fill, colors.edge, theme::cardRadius);
    m_icon->setGlyph(m_glyph, tone);
    m_value->color(plain ? theme::text : colors.ink)->setText(value);
    m_detail->showText(detail);
}

StepBar::StepBar(const QStringList &steps) : Box(Qt::Vertical)
{
    QList<QWidget *> items;
    for (qsizetype index = 0; index < steps.size(); ++index) {
        items << row({Icon::disc(QString::number(index + 1), Tone::Brand, 22),
                      label(steps[index], TextStyle::Muted)->color(theme::text),
                      index + 1 < steps.size() ? new Icon("chevron_right", theme::disabledText) : nullptr})
                     ->spacing(theme::smallGap);
    }
    add(flow(items))->padding(theme::sectionGap, theme::gap)->surface({}, {}, theme::cardRadius)->tone(Tone::Brand);
}

NoFolderGuide::NoFolderGuide(const QString &purpose, const QString &howToStart, const Action &onChooseFolder)
    : Box(Qt::Horizontal)
{
    Button *choose = filledButton("เลือกโฟลเดอร์ Express ตอนนี้", "folder_open", onChooseFolder);
    choose->setEnabled(bool(onChooseFolder));
    add(new Icon("folder_off", Tone::Warning, 32));
    add(grow(column({label("ยังไม่ได้เชื่อมต่อโฟลเดอร์บริษัท Express", TextStyle::Heading)->tone(Tone::Warning),
                     label("หน้านี้ไว้ทำอะไร: " + purpose), label("เริ่มอย่างไร: " + howToStart, TextStyle::Strong),
                     space(theme::tightGap), choose})
                 ->spacing(theme::smallGap)));
    alignTop()->spacing(theme::sectionGap)->padding(theme::cardPadding);
    surface({}, {}, theme::cardRadius)->tone(Tone::Warning);
}

InfoCard::InfoCard(const QString &title, const QString &text)
    : Box(Qt::Vertical, {label(title, TextStyle::Strong), label(text, TextStyle::Muted)})
{
    spacing(theme::tightGap)->padding(theme::gap)->tone(Tone::Neutral)->setFixedWidth(240);
}

StepCard::StepCard(const QString &number, const QString &title, QWidget *child)
    : Box(Qt::Vertical), m_disc(Icon::disc(number))
{
    add(row({m_disc, grow(label(title, TextStyle::Heading))}))->add(child);
    padding(theme::cardPadding)->surface(theme::surface, theme::border, theme::cardRadius);
}

Box *emptyState(const QString &glyph, const QString &text, Tone tone)
{
    return column({row({stretch(), Icon::plate(glyph, tone, 48), stretch()}),
                   label(text)->tone(tone)->align(Qt::AlignHCenter)})
        ->spacing(theme::smallGap)
        ->padding(theme::pageMargin);
}

} // namespace kavolin
