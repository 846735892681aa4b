// Finds the fields of a module in the rows of a file, by a mapping profile or by their own names.
#pragma once

#include "app/foundation/settings.h"
#include "app/sheets/sheet_rows.h"

#include <QHash>

#include <optional>

namespace kavolin::ExcelRows {

/// "16/12/2569" and "2026-12-16T08:00" as "2026-12-16"; any other text comes back trimmed.
QString normaliseDate(const QString &text);

class RowReader {
public:
    /// The sheet's cells that hold no value to read are named where a field takes them.
    RowReader(const QStringList &headers, const std::optional<MappingProfile> &profile, const SheetCells &sheet = {});

    /// The profile's column, else its constant, else the column that bears the field's name: the first that is not
    /// empty in this row.
    QString mappedCell(const QStringList &row, QByteArrayView field) const { return taken(row, field).text; }

    enum class Unread : quint8 { none, uncalculated, error };

    /// Whether the field's text in the row at this position is a formula without its result, or an error value.
    Unread unread(qsizetype position, const QStringList &row, QByteArrayView field) const;

    /// An amount as it is typed, with baht signs and commas between thousands; an empty cell reads as 0, and a text
    /// that is no such amount as none, for the server to name.
    std::optional<double> parseAmount(const QStringList &row, QByteArrayView field) const;

private:
    struct Taken {
        QString text;
        qsizetype column = -1; ///< -1 for the profile's constant.
    };
    Taken taken(const QStringList &row, QByteArrayView field) const;

    struct Source {
        qsizetype mappedColumn = -1;
        QString constant;
        qsizetype ownColumn = -1;
        bool isDate = false;
    };

    QHash<QByteArray, Source> m_sources;
    QSet<CellPlace> m_uncalculated; ///< Cells whose formula has no saved result.
    QSet<CellPlace> m_errors;       ///< Cells that hold an error value.
};

} // namespace kavolin::ExcelRows
