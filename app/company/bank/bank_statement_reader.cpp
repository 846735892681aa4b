/*
 * Turns the rows of a statement file into dated money movements, guided by the words in its
 * headings. The rows that hold a value are gathered first, together with their numbers in the file
 * and the places of cells without a usable value. parseStatement then looks for the header row,
 * settles the bank's name and offers each later row to movementOf, which gives a line, passes the
 * row over or records a fault. Faults are collected to the end of the table and thrown before
 * anything is returned, so the caller gets a complete list or an error.
 */
#include "app/company/bank/bank_statement_reader.h"

#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/foundation/text_file.h"
#include "app/sheets/cell_faults.h"
#include "app/sheets/excel_rows.h"
#include "app/sheets/workbook_reader.h"
#include "common/calendar.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kavolin::BankStatementReader {

namespace {

// Only the top of the file is searched, because the description of a movement further down can
// name another bank.
constexpr qsizetype rowsNamingTheBank = 12;
constexpr qsizetype rowsSearchedForHeader = 25;
// QList::value gives an empty text for this index, so a column that the statement lacks reads as
// an empty cell, and as an amount of 0.
constexpr qsizetype noColumn = -1;

struct Bank {
    QString label;
    // To be written in lower case, as holdsAny lowers only the text it searches.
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
    // The space keeps the end of one cell and the start of the next from forming a word together.
    // When several banks are named, their order in `banks` decides, not their place in the file.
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

QString cellText(const QStringList &row, qsizetype column)
{
    // A row shorter than the header gives an empty text here instead of an access out of range.
    return row.value(column);
}

std::optional<QDate> rolledOver(int year, int month, int day)
{
    // Counted on from 1 January, so that parts out of range carry over: 30 February 2024 is 1
    // February plus 29 days, which is 1 March, and month 13 is January of the next year. A date
    // that QDate cannot form has the year 0 and is dropped by the test below.
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    return date.year() >= 1 ? std::optional(date) : std::nullopt;
}

/// Two digits up to 50 are of this century; higher ones are Buddhist years 25xx.
int completedYear(int year)
{
    // For example, 24 becomes 2024, while 67 becomes 2567, which is 2024 in the Christian era.
    return common::toChristianYear(year >= 100 ? year : year + (year <= 50 ? 2000 : 2500));
}

// Places in the header row, noColumn where a heading is missing. Withdrawal and deposit can be the
// same column, as under a heading "Debit/Credit"; movementOf then goes by the sign.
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
            // A hit on the avoided column is remembered but the search goes on. With "Transaction
            // Date" and "Description", the first fits the description's words too, yet the second
            // is taken; without the second, the date column would serve as both.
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
    // A date and one amount column are enough. A title row that mentions a date but neither
    // direction is passed over, and the search goes on.
    if (date == noColumn || (columns.withdrawal == noColumn && columns.deposit == noColumn))
        return std::nullopt;
    return columns;
}

/// The cells of a statement that it cannot read, named where the user finds them.
class Faults {
public:
    // The headings are checked at once, since one without a usable value could be a column that
    // columnsOf failed to recognise. The statement is held by reference and has to outlive this
    // object.
    Faults(const StatementRows &statement, qsizetype headerRow)
        : m_statement(statement), m_headings(statement.rows[headerRow]), m_headerRow(headerRow)
    {
        for (qsizetype column = 0; column < m_headings.size(); ++column)
            addIfUnread(headerRow, column);
    }

    void add(qsizetype row, qsizetype column, const QString &problem)
    {
        const QString heading = m_headings.value(column);
        // A heading that was itself unread is no name to show, so the column's number, counted
        // from 1, takes its place.
        const bool isNamed = !heading.isEmpty() && !isUnread({m_headerRow, column});
        m_named << rowPlace(m_statement.sheetName, m_statement.fileRows.value(row, row + 1)) +
                       (isNamed ? columnName(heading) : QString("คอลัมน์ที่ %1").arg(column + 1)) + ' ' + problem;
    }

    /// A formula without its result, or an error value, stands for a text that was never read.
    bool addIfUnread(qsizetype row, qsizetype column)
    {
        // A cell found in both sets is named once, as a formula without its result.
        if (m_statement.uncalculated.contains({row, column}))
            add(row, column, uncalculatedFormula);
        else if (m_statement.errors.contains({row, column}))
            add(row, column, errorValueFault(m_statement.rows[row].value(column)));
        return isUnread({row, column});
    }

    /// A line of a text file with a value past its headings: an amount written "1,500.00" without its quotes falls
    /// into two fields, which would read as two amounts.
    bool addIfWiderThanHeadings(qsizetype row)
    {
        // A workbook has the separator 0 and skips this test, as its cells are not split out of a
        // line of text.
        const QString fault =
            m_statement.separator ? pastHeadingsFault(m_headings, m_statement.rows[row], m_statement.separator) : "";
        if (!fault.isEmpty())
            m_named << rowPlace(m_statement.sheetName, m_statement.fileRows.value(row, row + 1)) + fault;
        return !fault.isEmpty();
    }

    void throwIfAny() const
    {
        if (!m_named.isEmpty())
            throw Error(firstOfNamed(m_named));
    }

private:
    bool isUnread(CellPlace place) const
    {
        return m_statement.uncalculated.contains(place) || m_statement.errors.contains(place);
    }

    const StatementRows &m_statement;
    const QStringList &m_headings;
    qsizetype m_headerRow;
    QStringList m_named;
};

/// The rows of a sheet or a text file that hold a value, each with its number in the file.
StatementRows rowsWithValues(const SheetCells &sheet, const QString &sheetName)
{
    StatementRows statement{.sheetName = sheetName, .separator = sheet.separator};
    // The places of unread cells have to follow their rows. If rows 0 and 2 hold values, row 2 is
    // kept as row 1, and an error at (2, 4) is stored as (1, 4).
    QHash<qsizetype, qsizetype> kept; // From a row of the sheet to its place among the rows kept.
    for (qsizetype row = 0; row < sheet.rows.size(); ++row) {
        if (std::ranges::all_of(sheet.rows[row], &QString::isEmpty))
            continue;
        kept.insert(row, statement.rows.size());
        statement.rows << sheet.rows[row];
        statement.fileRows << row + 1;
    }
    for (const auto &[places, keptPlaces] :
         {std::pair{&sheet.uncalculated, &statement.uncalculated}, std::pair{&sheet.errors, &statement.errors}}) {
        for (const auto &[row, column] : *places) {
            if (kept.contains(row))
                keptPlaces->insert({kept[row], column});
        }
    }
    return statement;
}

/// None for a row that is no movement, or whose cells are named among the faults.
std::optional<StatementLine> movementOf(const StatementRows &statement, qsizetype index, const Columns &columns,
                                        Faults &faults)
{
    const QStringList &row = statement.rows[index];
    // The date is tested for this before it is parsed: an unread date would otherwise look like a
    // row without one, and the movement would vanish without a word.
    if (faults.addIfUnread(index, columns.date))
        return std::nullopt;
    const auto date = parseStatementDate(cellText(row, columns.date));
    if (!date)
        return std::nullopt;
    // Tested only once the row has a date, so that a wide footer raises no fault. The row is left
    // at once, because its shifted fields would bring further, misleading faults.
    if (faults.addIfWiderThanHeadings(index))
        return std::nullopt;

    bool isRead = true;
    // The call stands to the left of `&&`, so that it also runs after an earlier fault and both
    // cells get named.
    for (const qsizetype column : {columns.description, columns.reference})
        isRead = !faults.addIfUnread(index, column) && isRead;
    const auto amountAt = [&](qsizetype column) {
        if (faults.addIfUnread(index, column)) {
            isRead = false;
            return 0.0;
        }
        const QString text = cellText(row, column);
        const common::TypedAmount amount = readStatementAmount(text);
        if (!amount.isAmount()) {
            // The 0 returned after a fault is only a filler: isRead discards the whole row below.
            faults.add(index, column, amountFault(text.trimmed(), amount.problem));
            isRead = false;
            return 0.0;
        }
        return *amount.value;
    };
    const double withdrawal = amountAt(columns.withdrawal);
    // A shared column is read once, as a second reading would name the same fault twice.
    const double deposit = columns.deposit == columns.withdrawal ? withdrawal : amountAt(columns.deposit);
    if (!isRead)
        return std::nullopt;

    // The row number counts the rows kept, whereas faults name the row of the file. Signs are
    // dropped because the column already gives the direction, so "-500.00" under withdrawals is a
    // withdrawal of 500.
    StatementLine line{
        .rowNumber = index + 1,
        .date = *date,
        .description = cellText(row, columns.description),
        .withdrawal = std::abs(withdrawal),
        .deposit = std::abs(deposit),
        .reference = cellText(row, columns.reference),
    };
    // "-500.00" in a shared column has set both amounts to 500; the deposit is cleared and a
    // withdrawal is left. "500.00" keeps the deposit instead.
    if (columns.withdrawal == columns.deposit) // One column for both directions: the sign tells them apart.
        (deposit < 0 ? line.deposit : line.withdrawal) = 0;
    // Drops dated rows that move no money, such as a balance brought forward with both amounts
    // empty.
    return line.amount() > StatementLine::nothing ? std::optional(line) : std::nullopt;
}

/// Names the first cell, among the rows from `first` up to `end`, that holds a character the encoding could not read.
void throwIfGarbled(const StatementRows &statement, qsizetype end, qsizetype first = 0)
{
    for (qsizetype row = first; row < end; ++row) {
        const QStringList &cells = statement.rows[row];
        const auto garbled = std::ranges::find_if(cells, &isGarbled);
        if (garbled != cells.end())
            throw Error(rowPlace(statement.sheetName, statement.fileRows.value(row, row + 1)) +
                        garbledHeading(*garbled));
    }
}

} // namespace

QStringList bankLabels()
{
    QStringList labels;
    for (const Bank &bank : banks)
        labels << bank.label;
    return labels;
}

ParsedStatement readStatement(const QString &path, const QString &bankFormat, std::optional<TextEncoding> encoding)
{
    return parseStatement(readStatementRows(path, encoding), bankFormat);
}

ParsedStatement parseStatement(const StatementRows &statement, const QString &bankFormat)
{
    const SheetRows &rows = statement.rows;
    // The format is handed back unresolved, even "AUTO", as there are no rows to detect a bank
    // from.
    if (rows.isEmpty())
        return {bankFormat, {}};

    qsizetype next = 0;
    std::optional<Columns> columns;
    // The increment leaves `next` just past the header, so the header is at next - 1 and the
    // movements start at next.
    while (!columns && next < std::min(rows.size(), rowsSearchedForHeader))
        columns = columnsOf(rows[next++]);
    if (!columns) {
        // Goes before the general message: if the headings were read in the wrong encoding, the
        // garbled cell is the more useful thing to name.
        throwIfGarbled(statement, std::min(rows.size(), rowsSearchedForHeader));
        throw Error("ไม่พบหัวตาราง Statement (ต้องมีคอลัมน์ วันที่ + ถอน/ฝาก หรือ Date + Withdrawal/Deposit)");
    }
    // Another heading that one byte spoils would match no role, and its column would go unread.
    throwIfGarbled(statement, next, next - 1);

    Faults faults(statement, next - 1);

    ParsedStatement parsed{bankFormat == autoFormat ? detectBank(rows) : bankFormat, {}};
    // The loop does not stop at a fault, so one attempt gathers the faults of all rows.
    for (; next < rows.size(); ++next) {
        if (const auto line = movementOf(statement, next, *columns, faults))
            parsed.lines << *line;
    }
    faults.throwIfAny();
    return parsed;
}

StatementRows readStatementRows(const QString &path, std::optional<TextEncoding> encoding)
{
    const QByteArray bytes = readFile(path);
    if (path.endsWith(".csv", Qt::CaseInsensitive) || path.endsWith(".txt", Qt::CaseInsensitive))
        return textRows(bytes, encoding);

    const WorkbookReader workbook(bytes);
    const QString sheetName = workbook.sheetNames().first();
    return rowsWithValues(workbook.cells(sheetName), sheetName);
}

StatementRows textRows(const QByteArray &bytes, std::optional<TextEncoding> encoding)
{
    const TextFile file = decodeTextFile(bytes, encoding);
    // The separator goes along because the check for lines wider than their headings depends on
    // it.
    return rowsWithValues({.rows = ExcelRows::parseCsv(file.text, file.separator), .separator = file.separator}, {});
}

std::optional<QDate> parseStatementDate(const QString &text)
{
    // The branch reset `(?|` numbers the groups 1 to 3 in both forms. The `$` belongs to the
    // eight-digit form alone: a time may follow "2024-05-31", but a longer run of digits, such as
    // an account number, is no date.
    static const QRegularExpression yearFirst(R"(^(?|(\d{4})[-/](\d\d?)[-/](\d\d?)|(\d{4})(\d\d)(\d\d)$))");
    static const QRegularExpression dayFirst(R"(^(\d\d?)[-/](\d\d?)[-/](\d{2,4}))");

    const QString date = trimmed(text).toString();
    QRegularExpressionMatch match = yearFirst.match(date);
    // Captures `match` by reference, so after the second attempt it reads the groups of that one.
    const auto part = [&](int group) { return match.capturedView(group).toInt(); };
    if (match.hasMatch())
        return rolledOver(common::toChristianYear(part(1)), part(2), part(3));

    match = dayFirst.match(date);
    // Month-first dates such as 05/31/2024 are refused here instead of rolling over into a later
    // year. A day up to 31 passes in any month, so 31/04/2024 becomes 1 May.
    if (!match.hasMatch() || part(1) < 1 || part(1) > 31 || part(2) < 1 || part(2) > 12)
        return std::nullopt;
    return rolledOver(completedYear(part(3)), part(2), part(1));
}

common::TypedAmount readStatementAmount(const QString &text)
{
    QString amount = text;
    amount.remove('"');
    amount = amount.trimmed();
    if (amount.isEmpty() || amount == "-")
        return {0};

    // One mark of the direction at most, and no sign beside it.
    static const QRegularExpression marked(R"(^\((.*)\)$|^(.*[^\s-])\s*(-|[CD]R\.?)$)",
                                           QRegularExpression::CaseInsensitiveOption);
    double sign = 1;
    if (const QRegularExpressionMatch match = marked.match(amount); match.hasMatch()) {
        // Brackets leave group 3 empty and so count as money out, like "-" and "DR". "1,500.00 DR"
        // gives "1,500.00" and the sign -1; "1,500.00 CR" keeps 1.
        const bool isMoneyIn = match.captured(3).startsWith('c', Qt::CaseInsensitive);
        sign = isMoneyIn ? 1 : -1;
        amount = (match.hasCaptured(1) ? match.captured(1) : match.captured(2)).trimmed();
        // A second sign would make the direction ambiguous: "-500-" leaves "-500" here and is
        // refused.
        if (amount.startsWith('-') || amount.startsWith('+'))
            return {std::nullopt, common::AmountProblem::notNumber};
    }
    common::TypedAmount typed = common::readTypedAmount(amount.toStdString());
    // The sign is applied only to a value that exists; a failed reading goes back with its problem
    // unchanged.
    if (typed.isAmount())
        typed.value = sign * *typed.value;
    return typed;
}

} // namespace kavolin::BankStatementReader
