// Reads a bank's statement file into money movements. It knows no bank's layout: it finds the table by the words in
// its headings. These functions block, so the window calls them in the background.
#pragma once

#include "app/foundation/text_file.h"
#include "app/sheets/sheet_rows.h"
#include "common/typed_amount.h"

#include <QDate>

#include <optional>

namespace kavolin {

/// At least one of its amounts is more than nothing. With both, it is a deposit.
struct StatementLine {
    static constexpr double nothing = 0.005;

    qsizetype rowNumber = 0; ///< From 1, among the rows of the file that are not blank.
    QDate date;
    QString description;
    double withdrawal = 0;
    double deposit = 0;
    QString reference;

    bool isDeposit() const { return deposit > nothing; }
    bool isWithdrawal() const { return !isDeposit(); }
    double amount() const { return isDeposit() ? deposit : withdrawal; }

    bool operator==(const StatementLine &) const = default;
};

/// The rows of a statement's file that are not blank, as the reader keeps them.
struct StatementRows {
    SheetRows rows;
    QList<qsizetype> fileRows;    ///< The number of each row in its file as the program that saved it counts, from 1.
    QString sheetName;            ///< Of a workbook; none for a text file.
    QSet<CellPlace> uncalculated; ///< Places in `rows` whose formula has no saved result.
    QSet<CellPlace> errors;       ///< Places in `rows` that hold an error value.
    char16_t separator = 0;       ///< Of a text file's fields; none for a workbook.
};

struct ParsedStatement {
    QString bankName;
    QList<StatementLine> lines;
};

namespace BankStatementReader {

/// The bank format that has the bank found from the file. Any other format only names the result.
inline constexpr auto autoFormat = "AUTO";

QStringList bankLabels();

/// Throws when the file cannot be read, or has rows but no table of movements, or when a movement holds an amount that
/// cannot be read or a formula without its result: that cell is named by its row in the file, its heading and its text.
/// A text file is read in the `encoding` given, if any: see decodeTextFile.
ParsedStatement readStatement(const QString &path, const QString &bankFormat,
                              std::optional<TextEncoding> encoding = std::nullopt);
ParsedStatement parseStatement(const StatementRows &rows, const QString &bankFormat);

/// A ".csv" or ".txt" file as text; of any other file the first sheet. Blank rows are left out.
StatementRows readStatementRows(const QString &path, std::optional<TextEncoding> encoding = std::nullopt);
/// As decodeTextFile reads it, and its fields as the import reads a CSV file's: separated by commas, or by tabs where
/// the first line that holds either holds as many tabs, with a line break in quotes kept in its field.
StatementRows textRows(const QByteArray &bytes, std::optional<TextEncoding> encoding = std::nullopt);

/// Year first, day first or yyyymmdd, in either era. A day beyond its month runs over into the next.
std::optional<QDate> parseStatementDate(const QString &text);
/// An amount as statements write it, with its sign: money out is "-1,500.00", "1,500.00-", "(1,500.00)" or
/// "1,500.00 DR", money in "1,500.00" or "1,500.00 CR". An empty cell or "-" is 0. Otherwise the import's rule holds:
/// commas only between thousands, a baht sign and no-break spaces allowed.
common::TypedAmount readStatementAmount(const QString &text);

} // namespace BankStatementReader

} // namespace kavolin
