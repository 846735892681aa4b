// An input that begins with "PK", or with the signature of a compound file, is a whole file. Any other is the rows,
// styles and shared strings of a workbook, separated by "|", since the archive's checksums would keep the fuzzer from
// ever reaching the XML.
#include "app/foundation/error.h"
#include "app/sheets/workbook_reader.h"
#include "tests/sheets/handmade_workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const char *data, std::size_t size)
{
    QByteArray bytes(data, static_cast<qsizetype>(size));
    if (!bytes.startsWith("PK") && !bytes.startsWith("\xD0\xCF\x11\xE0")) {
        const auto piece = [pieces = bytes.split('|')](int index) { return pieces.value(index).toStdString(); };
        bytes = handmade::zipOf(handmade::parts(piece(0), piece(1), piece(2)), ZIP_CM_STORE);
    }
    try {
        const kavolin::WorkbookReader workbook(bytes);
        workbook.rows(workbook.sheetNames().first());
    } catch (const kavolin::Error &) {
    }
    return 0;
}
