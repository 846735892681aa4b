// Any bytes as a table: every field is read and written in every way.
#include "tests/fuzz/memory_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // No index is given, so the searches below run on the rows alone.
    fuzz::withTable({reinterpret_cast<const char *>(data), size}, std::nullopt, [](xbase::Table &table) {
        xbase::Record copy = table.blank();
        for (const xbase::Row &row : table.rows()) {
            for (const xbase::Column &column : table.layout().columns()) {
                row.date(column.name);
                row.flag(column.field);
                row.isNull(column.field);
                // Caught field by field, so that one unreadable number does not end the walk over
                // the rest.
                try {
                    copy.setNumber(column.field, row.number(column.field));
                } catch (const xbase::ValueError &) {
                    copy.setText(column.field, "");
                }
            }
        }
        const xbase::Field first = table.layout().columns().front().field;
        // The copy holds what the last row left in it, or blanks if there were no rows. It is
        // appended, read back by its new number and then removed.
        table.remove(table.read(table.append(copy)));
        table.findAll({{first, copy.trimmed(first)}});
    });
    return 0;
}
