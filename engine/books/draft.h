// How every document begins (an open period, a book, a free number) and how every cancellation does.
#pragma once

#include "engine/books/documents.h"
#include "engine/books/numbering.h"
#include "engine/books/periods.h"
#include "engine/books/side.h"

namespace books {

/// A document whose heading has been checked and whose number has been taken.
struct Draft {
    Company &company;
    const Heading &heading;
    Period period;
    Record book;
    std::string number;
    std::string department;
};

/// The book and the places where the number must be free are the numbering's.
Draft beginDocument(Company &company, const Heading &heading, const Numbering &numbering);

/// A new row for `home` with the draft's number, date and department, and the count of its lines.
Record newHeader(const Draft &draft, Register home, std::size_t lineCount);

/// Refuses totals that disagree with each other or with the lines.
void checkTotals(const Document &document);

/// Fills the amount fields that all headers share. FLGVAT is read off the totals.
void setTotals(Record &header, const Totals &totals);

/// A document that may be cancelled as far as its header tells.
struct Cancellation {
    Record header;
    std::string number;
    Period period;
};

/// Refuses a number that is missing or not the only one, a cancelled document and one in a closed period.
Cancellation beginCancellation(Company &company, Register home, std::string_view number);

/// The only live row with that number.
Record onlyRowOf(Company &company, Register home, std::string_view number);

/// Refuses unless the document's `typeField` is one of the blank-separated `types`.
void requireType(const Cancellation &document, const char *typeField, std::string_view types);

void markCancelled(Company &company, Record &header);

} // namespace books
