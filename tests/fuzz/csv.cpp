// Whatever the text, every row has something in it and every field is trimmed.
#include "app/sheets/excel_rows.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const char *data, std::size_t size)
{
    for (const QStringList &row : kavolin::ExcelRows::parseCsv(QString::fromUtf8(data, static_cast<qsizetype>(size)))) {
        if (row.join("").isEmpty())
            std::abort();
        for (const QString &field : row) {
            if (field != field.trimmed())
                std::abort();
        }
    }
    return 0;
}
