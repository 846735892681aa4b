// The elements that the pages share, so that the tools look and behave alike.
#pragma once

#include "app/widgets/button.h"
#include "app/widgets/icon.h"
#include "app/widgets/label.h"
#include "app/widgets/layout.h"

namespace kavolin {

/// The top of a page: its icon, title and one line on what it is for.
Box *pageHeader(const QString &glyph, const QString &title, const QString &subtitle);

/// The first line of a card. Add to it for what stands at its right.
Box *cardHeading(const QString &glyph, const QString &title, Tone tone = Tone::Brand);

/// A small pill with a state or a count.
class Badge : public Box {
public:
    explicit Badge(const QString &text = {}, Tone tone = Tone::Neutral, const QString &glyph = {});
    void set(const QString &text, Tone tone, const QString &glyph = {});

private:
    Icon *m_icon;
    Label *m_label;
};

/// A tinted box with an icon and a message, hidden while it has none. Add to it for buttons at its right.
class Notice : public Box {
public:
    /// Without a glyph it takes the usual one of the tone.
    explicit Notice(Tone tone = Tone::Info, const QString &text = {}, const QString &glyph = {});
    void set(Tone tone, const QString &text, const QString &glyph = {});
    Label *message() const { return m_label; }

private:
    Icon *m_icon;
    Label *m_label;
};

/// One figure with its caption, for tiles(). Neutral is white; any other tone tints it.
class StatCard : public Box {
public:
    StatCard(const QString &glyph, const QString &caption, const QString &value = {}, Tone tone = Tone::Neutral);
    /// `detail` is a small line below the figure.
    void set(const QString &value, Tone tone = Tone::Neutral, const QString &detail = {});

private:
    QString m_glyph;
    Icon *m_icon;
    Label *m_value;
    Label *m_detail;
};

/// The steps of a page, numbered, in one light box.
class StepBar : public Box {
public:
    explicit StepBar(const QStringList &steps);
};

/// What a page shows while it has no company folder.
class NoFolderGuide : public Box {
public:
    NoFolderGuide(const QString &purpose, const QString &howToStart, const Action &onChooseFolder);
};

class InfoCard : public Box {
public:
    InfoCard(const QString &title, const QString &text);
};

/// A card that frames one numbered step of a page.
class StepCard : public Box {
public:
    StepCard(const QString &number, const QString &title, QWidget *child);

    void setNumber(const QString &number) { m_disc->setGlyph(number, Tone::Brand); }

private:
    Icon *m_disc;
};

/// What stands in place of a list that has nothing to show.
Box *emptyState(const QString &glyph, const QString &text, Tone tone = Tone::Neutral);

} // namespace kavolin
