#include "app/sheets/excel_rows.h"

#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/foundation/text_file.h"
#include "app/sheets/workbook_reader.h"

#include <algorithm>

namespace kavolin::ExcelRows {
namespace {

WorkbookReader openWorkbook(const QByteArray &bytes, const QString &path)
{
    try {
        return WorkbookReader(bytes);
    } catch (const Error &) {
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
    return names.first();
}

SheetRows csvRows(QStringView text, char16_t separator, qsizetype rowLimit)
{
    SheetRows rows;
    QStringList row;
    QString field;
    const auto endField = [&] {
        row.append(QStringView(field).trimmed().toString());
        field.resize(0);
    };
    const auto endRow = [&] {
        endField();
        if (!std::ranges::all_of(row, &QString::isEmpty))
            rows.append(std::exchange(row, {}));
        row.clear();
    };

    bool quoting = false;
    for (qsizetype at = 0; at < text.size() && rows.size() < rowLimit; ++at) {
        const QChar character = text[at];
        if (quoting && text.sliced(at).startsWith(u"\"\""))
            field += text[++at];
        else if (character == u'"')
            quoting = !quoting;
        else if (!quoting && character == separator)
            endField();
        else if (!quoting && (character == u'\r' || character == u'\n'))
            endRow();
        else
            field += character;
    }
    endRow();
    return rows;
}

SheetCells readCells(const QString &path, qsizetype rowLimit)
{
    const QByteArray bytes = readFile(path);
    if (path.endsWith(".csv", Qt::CaseInsensitive)) {
        const TextFile file = decodeTextFile(bytes);
        return {csvRows(file.text, file.separator, rowLimit), {}};
    }

    const WorkbookReader workbook = openWorkbook(bytes, path);
    return workbook.cells(sheetToImport(workbook.sheetNames()), rowLimit);
}

} // namespace

SheetCells readSheetCells(const QString &path)
{
    return readCells(path, WorkbookReader::allRows);
}

SheetRows readSheetRows(const QString &path)
{
    return readSheetCells(path).rows;
}

QStringList readHeaders(const QString &path)
{
    QStringList headers = readCells(path, 1).rows.value(0);
    headers.removeIf([](const QString &header) { return header.isEmpty(); });
    headers.removeDuplicates();
    return headers;
}

SheetRows parseCsv(QStringView text)
{
    return csvRows(text, u',', WorkbookReader::allRows);
}

} // namespace kavolin::ExcelRows
