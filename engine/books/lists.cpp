/*
 * Turns what a user wrote, a code or a name, into the code that one list of ISTAB holds for it.
 */
#include "engine/books/lists.h"

#include "engine/books/refusal.h"

namespace books {

std::string listedCode(Company &company, List list, std::string_view codeOrName)
{
    if (codeOrName.empty())
        return {};
    const Table &table = company.table("ISTAB");
    // An exact code is the usual case and needs no reading of the whole list.
    if (table.contains({{"TABTYP", list.type}, {"TYPCOD", codeOrName}}))
        return std::string(codeOrName);

    const std::vector<Record> entries = table.findAll({{"TABTYP", list.type}});
    const std::string wanted = upperCased(codeOrName);
    // The fields form the outer loop, so a code that matches in any entry beats a name that
    // matches in an earlier one. The comparison ignores the case of ASCII letters, and the code is
    // returned as the table spells it.
    for (const char *field : {"TYPCOD", "SHORTNAM", "TYPDES", "SHORTNAM2", "TYPDES2"}) {
        for (const Record &entry : entries) {
            if (upperCased(entry.trimmed(field)) == wanted)
                return std::string(entry.text("TYPCOD"));
        }
    }
    throw Refusal("CODE_NOT_FOUND", "ไม่พบ{} \"{}\" ในตารางข้อมูล (ISTAB)", {thai(list.name), codeOrName});
}

} // namespace books
