// The overview of a connected company folder, from which every page works.
#pragma once

#include "app/foundation/document_book.h"

#include <QList>
#include <QMap>

namespace kavolin {

struct ScanResult {
    QString currentYearStart; ///< The four dates are yyyymmdd, or empty.
    QString currentYearEnd;
    QString nextYearStart;
    QString nextYearEnd;
    QList<DocumentBook> books;
    qint64 customerCount = 0;
    qint64 supplierCount = 0;
    qint64 productCount = 0;
    qint64 salesDocCount = 0;
    qint64 purchaseDocCount = 0;
    QMap<QString, int> fieldLimits;      ///< Lower-case field name to its width.
    QMap<QString, QString> sampleValues; ///< Upper-case key to a code that works in this company.

    bool operator==(const ScanResult &) const = default;
};

} // namespace kavolin
