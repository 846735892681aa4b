/*
 * Turns the user's file into rows of trimmed texts. The functions that take a path meet in
 * readCells, which goes by the extension: a ".csv" is decoded and split by csvRows, and anything
 * else goes to WorkbookReader, with sheetToImport choosing the sheet. parseCsv enters at csvRows
 * directly. A row limit passes through both ways, so that readHeaders parses no more than the
 * first row.
 */
#include "app/sheets/excel_rows.h"

#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/foundation/text_file.h"
#include "app/sheets/workbook_reader.h"

#include <algorithm>
#include <utility>

namespace kavolin::ExcelRows {
namespace {

WorkbookReader openWorkbook(const QByteArray &bytes, const QString &path)
{
    try {
        return WorkbookReader(bytes);
    } catch (const Error &) {
        // The name matters only after the reading has failed, so an .xlsx workbook that was named
        // .xls still opens.
        if (!path.endsWith(".xls", Qt::CaseInsensitive))
            throw;
        throw Error("ไฟล์ .xls (Excel รุ่นเก่า) ยังไม่รองรับการอ่านตรง กรุณาเปิดใน Excel แล้วกด \"บันทึกเป็น\" (.xlsx) ก่อนนำเข้าครับ");
    }
}

QString sheetToImport(const QStringList &names)
{
    for (const char *preferred : {importSheetName, "SalesInvoices"}) {
        if (names.contains(preferred))
            return preferred;
    }
    // There is a first one, since WorkbookReader refuses a workbook without sheets.
    return names.first();
}

/// One row for each record of the file, blank ones too, so that a row's place is its row in Excel.
SheetRows csvRows(QStringView text, char16_t separator, qsizetype rowLimit)
{
    SheetRows rows;
    QStringList row;
    QString field;
    bool wasQuoted = false; // The field has had its quoted stretch.
    const auto endField = [&] {
        row.append(QStringView(field).trimmed().toString());
        // Unlike clear(), this keeps the buffer for the next field.
        field.resize(0);
        wasQuoted = false;
    };

    // Tells a last line without a line break from the nothing after a final one: "a\nb" gives two
    // rows, "a\n" one.
    bool inRow = false;
    const auto endRow = [&] {
        endField();
        rows.append(std::exchange(row, {}));
        inRow = false;
    };

    bool quoting = false;
    for (qsizetype at = 0; at < text.size() && rows.size() < rowLimit; ++at) {
        const QChar character = text[at];
        inRow = true;
        // The doubled quote must be tested before the closing one. In "24"" LED" the pair adds one
        // quote and skips its second half, and the last quote closes, which leaves 24" LED.
        // Separators and line breaks met while quoting fall to the last branch and join the field.
        if (quoting && text.sliced(at).startsWith(u"\"\""))
            field += text[++at];
        else if (quoting && character == u'"')
            quoting = false;
        else if (character == u'"' && !wasQuoted && QStringView(field).trimmed().isEmpty())
            quoting = wasQuoted = true;
        else if (!quoting && character == separator)
            endField();
        else if (!quoting && (character == u'\r' || character == u'\n')) {
            // Steps over the second half of "\r\n", which would otherwise end a blank row of its
            // own.
            at += text.sliced(at).startsWith(u"\r\n") ? 1 : 0;
            endRow();
        } else
            field += character;
    }
    // When the limit ended the loop, endRow has just cleared inRow, so no row is added beyond it.
    if (inRow)
        endRow();
    // As a sheet ends at its last row with a value.
    while (!rows.isEmpty() && std::ranges::all_of(rows.last(), &QString::isEmpty))
        rows.removeLast();
    return rows;
}

SheetCells readCells(const QString &path, qsizetype rowLimit, std::optional<TextEncoding> encoding)
{
    const QByteArray bytes = readFile(path);
    if (path.endsWith(".csv", Qt::CaseInsensitive)) {
        const TextFile file = decodeTextFile(bytes, encoding);
        return {.rows = csvRows(file.text, file.separator, rowLimit), .separator = file.separator};
    }

    const WorkbookReader workbook = openWorkbook(bytes, path);
    return workbook.cells(sheetToImport(workbook.sheetNames()), rowLimit);
}

} // namespace

SheetCells readSheetCells(const QString &path, std::optional<TextEncoding> encoding)
{
    return readCells(path, WorkbookReader::allRows, encoding);
}

SheetRows readSheetRows(const QString &path)
{
    return readSheetCells(path).rows;
}

QStringList readHeaders(const QString &path, std::optional<TextEncoding> encoding)
{
    // An empty file gives no headers. Neither does a blank first row, which csvRows drops as
    // trailing; the second row does not take its place.
    QStringList headers = readCells(path, 1, encoding).rows.value(0);
    headers.removeIf([](const QString &header) { return header.isEmpty(); });
    // The comparison is exact, so "Name" and "name" both stay.
    headers.removeDuplicates();
    return headers;
}

SheetRows parseCsv(QStringView text, char16_t separator)
{
    return csvRows(text, separator, WorkbookReader::allRows);
}

} // namespace kavolin::ExcelRows
