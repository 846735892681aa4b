// What each kind of module takes from a row of an import file.
#pragma once

#include "app/exchange/bills/row_reader.h"
#include "app/foundation/catalogue.h"
#include "app/foundation/json_fwd.h"

namespace kavolin::ExcelRows {

/// One data row, seen as a row of the module.
struct Row {
    const ExpressModule &module;
    const RowReader &reader;
    const QStringList &cells;
    qsizetype position; ///< In the file, from 0 at the header.

    QString text(QByteArrayView field) const { return reader.mappedCell(cells, field); }
    /// None for a text that is no number.
    std::optional<double> amount(QByteArrayView field) const { return reader.parseAmount(cells, field); }

    /// The text as a bill carries it. A formula without its result goes as {"formula": "=..."}, and an error value as
    /// {"error": "#N/A"}, which the server names wherever it uses the field; as a text either would pass for one that
    /// was typed.
    Json cell(QByteArrayView field) const;

    /// False for a formula without its result or an error value.
    bool isRead(QByteArrayView field) const { return reader.unread(position, cells, field) == RowReader::Unread::none; }
};

struct BillShape {
    bool (*isUsed)(const Row &row);
    /// The header from a bill's first row, or the whole of a flat record, which has no use for `billRef`.
    Json (*newBill)(const Row &row, const QString &billRef);
    Json (*newLine)(const Row &row) = nullptr; ///< Null for flat records.
};

BillShape billShapeOf(ExpressModuleKind kind);

} // namespace kavolin::ExcelRows
