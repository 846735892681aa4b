// Cancelling a document of ARTRN or APTRN, whatever it brought with it.
#pragma once

#include "engine/books/side.h"

namespace books {

/// The document's RECTYP must be one of the blank-separated `types`. Gives its number.
std::string cancelPartyDocument(Company &company, const Side &side, std::string_view types, std::string_view number);

} // namespace books
