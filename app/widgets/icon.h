// Material icons, named by their ligatures: "folder_open", "check_circle".
#pragma once

#include "app/widgets/theme/theme.h"

#include <QIcon>
#include <QWidget>

namespace kavolin {

/// For Qt's own widgets and for models.
QIcon glyphIcon(const QString &name, const QColor &color = theme::mutedText);

/// A fixed square that shows an icon, perhaps on a coloured plate.
class Icon : public QWidget {
public:
    explicit Icon(QString name, const QColor &color = theme::mutedText, int size = 20);
    Icon(QString name, Tone tone, int size = 20) : Icon(std::move(name), theme::colorsOf(tone).ink, size) {}

    /// The icon on a tinted rounded square.
    static Icon *plate(const QString &name, Tone tone, int size = theme::controlHeight);
    /// A step's number, or an icon's name, in white on a filled circle.
    static Icon *disc(const QString &numberOrName, Tone tone = Tone::Brand, int size = 28);

    void setGlyph(const QString &name, Tone tone);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    enum class Shape { Bare, Plate, Disc };

    QString m_name;
    QColor m_color;
    Tone m_tone = Tone::Neutral;
    Shape m_shape = Shape::Bare;
};

/// The program's logo.
QWidget *logo(int size);

} // namespace kavolin
