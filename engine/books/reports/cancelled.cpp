/*
 * Collects the numbers of cancelled documents in one pass and strikes out those in use again in a
 * second.
 */
#include "engine/books/reports/cancelled.h"

namespace books {

Numbers cancelledNumbers(const Table &documents, const char *numberField)
{
    const xbase::Field number = documents.field(numberField);
    Numbers numbers;
    for (const Row row : documents.rows()) {
        if (isCancelled(row) && !row.text(number).empty())
            numbers.emplace(row.text(number));
    }
    if (numbers.empty())
        return numbers;
    // A live document may come before the cancelled one, so this needs the whole set first.
    for (const Row row : documents.rows()) {
        if (const auto found = numbers.find(row.text(number)); found != numbers.end() && !isCancelled(row))
            numbers.erase(found);
    }
    return numbers;
}

} // namespace books
