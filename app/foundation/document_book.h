// One of a company's document books, with every field as the engine wrote it.
#pragma once

#include <QString>

namespace kavolin {

struct DocumentBook {
    QString docType; ///< Express's document type code, by which a module accepts the book.
    QString prefix;  ///< What the book's running numbers begin with.
    QString name;
    QString nextNumber;
    QString vatFlag; ///< "1" (included in the price) or "2" (on top) when the book carries VAT.

    bool operator==(const DocumentBook &) const = default;
};

} // namespace kavolin
