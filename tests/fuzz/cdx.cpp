// Any bytes as the index of a fixed table: it is searched, checked and changed. An index that was sound must stay so.
#include "engine/xbase/check.h"
#include "tests/fuzz/memory_table.h"
#include "tests/support/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::string rows = support::readBytes(support::sourceFile("tests/fuzz/corpus/dbf/indexed"));
    fuzz::withTable(rows, std::string_view(reinterpret_cast<const char *>(data), size), [](xbase::Table &table) {
        const bool wasSound = xbase::checkTable(table).empty();
        table.findAll({{"CODE", "C3"}});
        for (xbase::RecordNumber number = 1; number <= 24; ++number) {
            table.append(table.read(number).setText("CODE", "N" + std::to_string(number)));
            table.remove(table.read(number));
        }
        table.findAll({{"CODE", "N3"}});
        if (wasSound && !xbase::checkTable(table).empty())
            std::abort();
    });
    return 0;
}
