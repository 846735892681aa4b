// Plain text on the screen.
#pragma once

#include "app/widgets/theme/theme.h"

#include <QLabel>
#include <QMap>

namespace kavolin {

/// Takes one line where there is room and wraps where there is not: between words if it can, since Thai and paths
/// may have none, else anywhere. Its lines are tall enough for stacked tone marks. It never reads its text as markup.
class Label : public QLabel {
public:
    explicit Label(const QString &text = {}, TextStyle style = TextStyle::Body);

    Label *textStyle(TextStyle style);
    Label *color(const QColor &color);
    Label *tone(Tone tone) { return color(theme::colorsOf(tone).ink); }
    Label *align(Qt::Alignment horizontal);
    /// Ends with an ellipsis after this many lines; the whole text is then the tooltip.
    Label *maxLines(int lines);

    /// Sets the text, and hides the label while it is empty.
    void showText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    struct Lines {
        QStringList texts;
        int width = 0;
        bool elided = false;
    };

    Lines wrapped(int width) const;
    /// Layouts ask about the same few widths again and again, so the answers are kept until the text changes.
    Lines measured(int width) const;
    /// The same, from what any label with this text, font and width found before.
    Lines shared(int width) const;
    Lines unwrapped() const { return measured(QWIDGETSIZE_MAX / 4); }
    Lines linesAt(int width) const;
    int lineHeight() const;

    QFont m_font; ///< Not the widget's own, which the style sheet resets.
    QColor m_color;
    int m_maxLines = std::numeric_limits<int>::max();
    mutable QString m_measuredText;
    mutable QMap<int, Lines> m_linesByWidth;
};

inline Label *label(const QString &text = {}, TextStyle style = TextStyle::Body)
{
    return new Label(text, style);
}

/// A tooltip's text that Qt cannot mistake for markup, and that wraps.
QString plainToolTip(const QString &text);

} // namespace kavolin
