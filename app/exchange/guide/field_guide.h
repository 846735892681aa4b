// The vocabulary of the import columns: what each one means, with the widths and examples of the connected company.
#pragma once

#include "app/foundation/catalogue.h"
#include "app/foundation/scan_result.h"

namespace kavolin {

/// The example of a column that is best left empty.
inline constexpr auto leaveEmptyExample = "(เว้นว่าง)";

struct FieldGuideEntry {
    QString field; ///< In lower case.
    QString meaning;
    bool required = false;
    QString format;
    QString maxLength;
    QString example;
};

FieldGuideEntry fieldGuideFor(const QString &field, const QMap<QString, QString> &sampleValues,
                              const QString &defaultExample, const QMap<QString, int> &fieldLimits,
                              const QString &moduleKey);

/// One entry for each template column, in template order. Without a company, pass an empty scan.
QList<FieldGuideEntry> fieldGuidesOf(const ExpressModule &module, const ScanResult &scan);

} // namespace kavolin
