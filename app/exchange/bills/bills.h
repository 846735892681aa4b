// From the rows of an import file to the documents that the server validates.
#pragma once

#include "app/foundation/catalogue.h"
#include "app/foundation/settings.h"
#include "app/foundation/text_file.h"
#include "app/foundation/validation_issue.h"

#include <optional>

namespace kavolin {

/// The bills of one file, as they travel to the server. Cheap to copy and to drop.
struct ImportBills {
    QByteArray json = "[]";
    qsizetype count = 0;
    /// What the file itself holds that cannot be read, such as a heading: with any, nothing is committed.
    QList<ValidationIssue> issues = {};

    bool isEmpty() const { return count == 0; }
};

namespace ExcelRows {

/// Blocks, so the window calls it in the background. Throws for a file that cannot be read or has no data row.
ImportBills rowsToBills(const ExpressModule &module, const QString &path, const std::optional<MappingProfile> &profile,
                        std::optional<TextEncoding> encoding = std::nullopt);

/// Looks at the file's own headers, never at a profile.
bool missesRequiredColumns(const ExpressModule &module, const QStringList &headers);

} // namespace ExcelRows
} // namespace kavolin
