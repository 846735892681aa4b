#include "app/company/bank/bank_statement_reader.h"

#include "app/engine/report_lines.h"
#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/foundation/text_file.h"
#include "app/sheets/workbook_reader.h"
#include "common/calendar.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kavolin::BankStatementReader {

namespace {

constexpr qsizetype rowsNamingTheBank = 12;
constexpr qsizetype rowsSearchedForHeader = 25;
constexpr qsizetype noColumn = -1;

struct Bank {
    QString label;
    QStringList words;
};

/// The first that fits wins. Bangkok Bank is last, because its Thai name also stands in many an address.
const QList<Bank> banks{
    {"K-Biz (กสิกรไทย)", {"kasikorn", "k-biz", "กสิกร"}},
    {"SCB (ไทยพาณิชย์)", {"scb", "siam commercial", "ไทยพาณิชย์"}},
    {"KTB (กรุงไทย)", {"krungthai", "ktb", "กรุงไทย"}},
    {"BBL (กรุงเทพ)", {"bangkok bank", "bbl", "กรุงเทพ"}},
};

bool holdsAny(const QString &text, const QStringList &words)
{
    const QString lowered = text.toLower();
    return std::ranges::any_of(words, [&](const QString &word) { return lowered.contains(word); });
}

QString detectBank(const SheetRows &rows)
{
    QStringList cells;
    for (const QStringList &row : rows.mid(0, rowsNamingTheBank))
        cells += row;
    const QString head = cells.join(' ');
    const auto bank = std::ranges::find_if(banks, [&](const Bank &each) { return holdsAny(head, each.words); });
    return bank == banks.end() ? "Statement ทั่วไป" : bank->label;
}

/// A byte-order mark counts as white space.
QStringView trimmed(QStringView text)
{
    const auto isBlank = [](QChar character) { return character.isSpace() || character == QChar::ByteOrderMark; };
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

bool isNonBlank(QStringView text)
{
    return !trimmed(text).isEmpty();
}

QString cellText(const QStringList &row, qsizetype column)
{
    return row.value(column);
}

double signedAmount(QString text)
{
    return decimalOrZero(text.remove(',').remove('"').remove(u'฿').trimmed());
}

std::optional<QDate> rolledOver(int year, int month, int day)
{
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    return date.year() >= 1 ? std::optional(date) : std::nullopt;
}

/// Two digits up to 50 are of this century; higher ones are Buddhist years 25xx.
int completedYear(int year)
{
    return common::toChristianYear(year >= 100 ? year : year + (year <= 50 ? 2000 : 2500));
}

struct Columns {
    qsizetype date;
    qsizetype description;
    qsizetype withdrawal;
    qsizetype deposit;
    qsizetype reference;
};

/// None unless the row is the header of the movements.
std::optional<Columns> columnsOf(const QStringList &row)
{
    // The avoided column is taken only when no other fits.
    const auto find = [&](const QStringList &words, qsizetype avoided = noColumn) {
        qsizetype found = noColumn;
        for (qsizetype column = 0; column < row.size(); ++column) {
            if (!holdsAny(row[column], words))
                continue;
            found = column;
            if (column != avoided)
                break;
        }
        return found;
    };
    const qsizetype date = find({"date", "วันที่"});
    const Columns columns{
        .date = date,
        .description = find({"desc", "detail", "รายการ", "รายละเอียด", "transaction"}, date),
        .withdrawal = find({"withdraw", "debit", "ถอน", "จ่าย", "หักบัญชี"}),
        .deposit = find({"deposit", "credit", "ฝาก", "รับ", "เข้าบัญชี"}),
        .reference = find({"ref", "cheque", "เลขที่"}),
    };
    if (date == noColumn || (columns.withdrawal == noColumn && columns.deposit == noColumn))
        return std::nullopt;
    return columns;
}

std::optional<StatementLine> movementOf(const QStringList &row, qsizetype rowNumber, const Columns &columns)
{
    const auto date = parseStatementDate(cellText(row, columns.date));
    if (!date)
        return std::nullopt;
    StatementLine line{
        .rowNumber = rowNumber,
        .date = *date,
        .description = cellText(row, columns.description),
        .withdrawal = parseStatementAmount(cellText(row, columns.withdrawal)),
        .deposit = parseStatementAmount(cellText(row, columns.deposit)),
        .reference = cellText(row, columns.reference),
    };
    if (columns.withdrawal == columns.deposit) // One column for both directions: the sign tells them apart.
        (signedAmount(cellText(row, columns.deposit)) < 0 ? line.deposit : line.withdrawal) = 0;
    return line.amount() > StatementLine::nothing ? std::optional(line) : std::nullopt;
}

} // namespace

QStringList bankLabels()
{
    QStringList labels;
    for (const Bank &bank : banks)
        labels << bank.label;
    return labels;
}

ParsedStatement readStatement(const QString &path, const QString &bankFormat)
{
    return parseStatement(readStatementRows(path), bankFormat);
}

ParsedStatement parseStatement(const SheetRows &rows, const QString &bankFormat)
{
    if (rows.isEmpty())
        return {bankFormat, {}};

    qsizetype next = 0;
    std::optional<Columns> columns;
    while (!columns && next < std::min(rows.size(), rowsSearchedForHeader))
        columns = columnsOf(rows[next++]);
    if (!columns)
        throw Error("ไม่พบหัวตาราง Statement (ต้องมีคอลัมน์ วันที่ + ถอน/ฝาก หรือ Date + Withdrawal/Deposit)");

    ParsedStatement statement{bankFormat == autoFormat ? detectBank(rows) : bankFormat, {}};
    for (; next < rows.size(); ++next) {
        if (const auto line = movementOf(rows[next], next + 1, *columns))
            statement.lines << *line;
    }
    return statement;
}

SheetRows readStatementRows(const QString &path)
{
    const QByteArray bytes = readFile(path);
    if (path.endsWith(".csv", Qt::CaseInsensitive) || path.endsWith(".txt", Qt::CaseInsensitive))
        return textRows(bytes);

    const WorkbookReader workbook(bytes);
    SheetRows rows = workbook.rows(workbook.sheetNames().first());
    rows.removeIf([](const QStringList &row) { return std::ranges::all_of(row, &QString::isEmpty); });
    return rows;
}

SheetRows textRows(const QByteArray &bytes)
{
    const TextFile file = decodeTextFile(bytes);
    SheetRows rows;
    for (const QStringView line : file.text.tokenize(u'\n')) {
        if (isNonBlank(line))
            rows << splitCsvLine(line, file.separator);
    }
    return rows;
}

QStringList splitCsvLine(QStringView line, char16_t separator)
{
    QStringList fields;
    QString field;
    const auto endField = [&] {
        fields << trimmed(field).toString();
        field.resize(0);
    };
    bool quoting = false;
    for (const QChar character : line) {
        if (character == u'"')
            quoting = !quoting;
        else if (character == separator && !quoting)
            endField();
        else
            field += character;
    }
    endField();
    return fields;
}

std::optional<QDate> parseStatementDate(const QString &text)
{
    static const QRegularExpression yearFirst(R"(^(?|(\d{4})[-/](\d\d?)[-/](\d\d?)|(\d{4})(\d\d)(\d\d)$))");
    static const QRegularExpression dayFirst(R"(^(\d\d?)[-/](\d\d?)[-/](\d{2,4}))");

    const QString date = trimmed(text).toString();
    QRegularExpressionMatch match = yearFirst.match(date);
    const auto part = [&](int group) { return match.capturedView(group).toInt(); };
    if (match.hasMatch())
        return rolledOver(common::toChristianYear(part(1)), part(2), part(3));

    match = dayFirst.match(date);
    if (!match.hasMatch() || part(1) < 1 || part(1) > 31 || part(2) < 1 || part(2) > 12)
        return std::nullopt;
    return rolledOver(completedYear(part(3)), part(2), part(1));
}

double parseStatementAmount(const QString &text)
{
    return std::abs(signedAmount(text));
}

} // namespace kavolin::BankStatementReader
