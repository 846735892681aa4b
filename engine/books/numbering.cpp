/*
 * Finds out whether a document number is already held and works out the next number of a book.
 * Both checks gather the registers that a numbering names and search them in order, its home
 * first. bookNumber reads no table itself: its caller passes in the check, and nothing here writes
 * the returned running number back to ISRUN.
 */
#include "engine/books/numbering.h"

#include "engine/books/fields.h"

#include <algorithm>

namespace books {

namespace {

/// Counts up the digits at the end: "69-0099" gives "69-0100".
std::string following(std::string number)
{
    // Trailing nines turn to zeros until another character, or the front of the text, stops the
    // walk.
    auto digit = number.rbegin();
    for (; digit != number.rend() && *digit == '9'; ++digit)
        *digit = '0';
    // A digit from 0 to 8 takes the carry. Otherwise a 1 goes in right after the stopping
    // character, so "A99" becomes "A100", "99" becomes "100" and "AB" becomes "AB1".
    if (digit != number.rend() && *digit >= '0' && *digit < '9')
        ++*digit;
    else
        number.insert(digit.base(), '1');
    return number;
}

std::vector<Register> registersOf(const Numbering &numbering, bool withVouchers)
{
    std::vector<Register> registers{numbering.home};
    if (numbering.alongside)
        registers.push_back(*numbering.alongside);
    if (withVouchers && numbering.sharesVoucherNumbers)
        registers.push_back(numbering::vouchers);
    return registers;
}

const char *holderOf(Company &company, const std::vector<Register> &registers, const Numbering &numbering,
                     std::string_view number, std::string_view kind)
{
    for (const Register &where : registers) {
        const Table &table = company.table(where.table);
        // A tax record's number collides only with one of the same kind.
        if (numbering.kindField ? table.contains({{where.numberField, number}, {numbering.kindField, kind}})
                                : table.contains({{where.numberField, number}}))
            return where.table;
    }
    return nullptr;
}

} // namespace

std::optional<Record> findBook(Company &company, std::string_view prefix, const Numbering &numbering)
{
    if (prefix.empty())
        return std::nullopt;
    // The prefix as typed is tried first. A book of another DOCTYP under the same prefix is passed
    // over and does not end the search.
    for (const std::string &spelling : {std::string(prefix), upperCased(prefix)}) {
        for (Record &book : company.table("ISRUN").findAll({{"PREFIX", spelling}})) {
            if (isOneOf(upperCased(book.text("DOCTYP")), numbering.bookTypes))
                return std::move(book);
        }
    }
    return std::nullopt;
}

std::vector<std::string> spellingsOf(const Numbering &numbering, std::string_view typed)
{
    std::vector<std::string> spellings{upperCased(typed)};
    if (!numbering.kindField && spellings.front() != typed)
        spellings.emplace_back(typed);
    return spellings;
}

const char *holderOfTypedNumber(Company &company, const Numbering &numbering, std::string_view typed, bool postsVoucher,
                                std::string_view kind)
{
    const std::vector<Register> registers = registersOf(numbering, postsVoucher);
    for (const std::string &spelling : spellingsOf(numbering, typed)) {
        if (const char *holder = holderOf(company, registers, numbering, spelling, kind))
            return holder;
    }
    return nullptr;
}

bool isTakenForBook(Company &company, const Numbering &numbering, std::string_view number)
{
    // Passing true brings in the vouchers wherever the numbering shares their numbers, whether or
    // not this document posts one.
    return holderOf(company, registersOf(numbering, true), numbering, number, {}) != nullptr;
}

std::string runningOf(const Row &book)
{
    return book.trimmed("DOCNUM").empty() ? "0000001" : std::string(book.trimmed("DOCNUM"));
}

BookNumber bookNumber(const Row &book, std::string running, const std::function<bool(std::string_view)> &isTaken)
{
    const std::string prefix(book.text("PREFIX"));
    // With prefix "IV", running "0000009" and IV0000009 taken, this gives IV0000010 and "0000011"
    // as the next running number.
    while (isTaken(prefix + running))
        running = following(running);
    return {prefix + running, following(running)};
}

} // namespace books
