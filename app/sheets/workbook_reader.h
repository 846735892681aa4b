// The one reader of .xlsx workbooks. It streams each sheet, and answers a damaged or absurdly large file with an Error.
#pragma once

#include "app/sheets/sheet_rows.h"

#include <limits>
#include <memory>

namespace kavolin {

class WorkbookReader {
public:
    static constexpr qsizetype allRows = std::numeric_limits<qsizetype>::max();

    /// Takes the bytes of the file: `WorkbookReader workbook(readFile(path))`.
    explicit WorkbookReader(const QByteArray &bytes);
    WorkbookReader(WorkbookReader &&) noexcept;
    ~WorkbookReader();

    /// In the workbook's order, and never empty.
    const QStringList &sheetNames() const;

    /// The rows of the sheet of exactly this name, from row 1 to the last one with a value; none without such a sheet.
    ///
    /// A number reads as its shortest decimal form without an exponent ("1500", "0.25"), a date as
    /// "2026-12-16T09:30:00", a time as "09:30:00", a percentage as "5%", a truth value as "true" or "false", a formula
    /// as its saved result.
    SheetRows rows(const QString &sheetName, qsizetype rowLimit = allRows) const
    {
        return cells(sheetName, rowLimit).rows;
    }

    /// The rows, and which of their cells hold a formula without its result or an error value.
    SheetCells cells(const QString &sheetName, qsizetype rowLimit = allRows) const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace kavolin
