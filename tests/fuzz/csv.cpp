// Whatever the text, the last row has something in it, every field is trimmed, and no line makes more than one row.
#include "app/sheets/excel_rows.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const char *data, std::size_t size)
{
    const QString text = QString::fromUtf8(data, static_cast<qsizetype>(size));
    const kavolin::SheetRows rows = kavolin::ExcelRows::parseCsv(text);
    if (!rows.isEmpty() && rows.last().join("").isEmpty())
        std::abort();
    if (rows.size() > text.count(u'\n') + text.count(u'\r') + 1)
        std::abort();
    for (const QStringList &row : rows) {
        for (const QString &field : row) {
            if (field != field.trimmed())
                std::abort();
        }
    }
    return 0;
}
