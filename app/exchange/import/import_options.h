// The book that an import writes to, and the options that go to the server with its bills.
#pragma once

#include "app/foundation/catalogue.h"
#include "app/foundation/json_fwd.h"
#include "app/foundation/scan_result.h"

namespace kavolin {

/// The books that the module accepts, in scan order.
QList<DocumentBook> booksOf(const ExpressModule &module, const ScanResult &scan);

/// The one that is chosen after a connect; none when the company has no book for the module.
std::optional<DocumentBook> defaultBookOf(const ExpressModule &module, const ScanResult &scan);

bool bookHasVat(const DocumentBook &book);

struct ImportChoices {
    std::optional<DocumentBook> book;
    bool cutStock = true;
    bool postGl = false;
};

/// The chosen book's options, with those of the company's other books for rows that are numbered in them.
Json importOptionsFor(const ExpressModule &module, const ImportChoices &choices, const ScanResult &scan);

} // namespace kavolin
