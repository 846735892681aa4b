// What the readers of the engine's reports share. Whatever they cannot use is skipped or reads as 0.
#pragma once

#include <QMap>
#include <QStringList>

#include <functional>
#include <optional>

namespace kavolin {

/// The detail lines of one kind of finding: their fields after the tag, untrimmed.
using FindingRows = QList<QStringList>;

/// A plain decimal number, without thousands separators.
std::optional<double> parseDecimal(const QString &field);

inline double decimalOrZero(const QString &field)
{
    return parseDecimal(field).value_or(0);
}

/// Bounded, so that a handful can be added up without overflow.
qint64 wholeOrZero(const QString &field);

/// KEY=value pairs. Keys are taken in upper case, values trimmed, and a later key replaces an earlier one.
class ReportValues {
public:
    void add(const QString &pair);

    QString text(const QString &key, const QString &absent = {}) const { return m_values.value(key, absent); }
    double amount(const QString &key) const { return decimalOrZero(text(key)); }
    qint64 count(const QString &key) const { return wholeOrZero(text(key)); }

private:
    QMap<QString, QString> m_values;
};

struct FindingList {
    QString tag;
    int fieldCount;
    FindingRows *rows;
};

/// Fills the lists and gives the pairs of the SUMMARY lines. Other lines go to `other`, their tag in upper case.
ReportValues readReport(const QString &text, const QList<FindingList> &lists,
                        const std::function<void(const QString &tag, const QStringList &fields)> &other);

} // namespace kavolin
