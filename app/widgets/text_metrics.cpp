#include "app/widgets/text_metrics.h"

#include <QFontMetrics>
#include <QHash>

namespace kavolin {

namespace {

/// Pages are built and painted anew each time they are shown, with mostly the same texts, and measuring one shapes it,
/// Thai above all. The answers are kept for all widgets, up to a bound.
template <typename Key, typename Value, typename Measure>
Value remembered(QHash<Key, Value> &known, const Key &key, Measure measure)
{
    constexpr qsizetype mostKept = 20'000;
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    if (known.size() >= mostKept)
        known.clear();
    return *known.insert(key, measure());
}

struct Line {
    QString text;
    QString font;
    int width;

    bool operator==(const Line &) const = default;
};

size_t qHash(const Line &line, size_t seed = 0)
{
    return qHashMulti(seed, line.text, line.font, line.width);
}

} // namespace

int textWidth(const QString &text, const QFont &font)
{
    static QHash<std::pair<QString, QString>, int> known;
    return remembered(known, std::pair{text, font.key()}, [&] { return QFontMetrics(font).horizontalAdvance(text); });
}

QString elidedText(const QString &text, const QFont &font, int width)
{
    static QHash<Line, QString> known;
    return remembered(known, Line{text, font.key(), width},
                      [&] { return QFontMetrics(font).elidedText(text, Qt::ElideRight, width); });
}

} // namespace kavolin
