// The auditor's working papers: the folder of a CPA_PACK job as one workbook of six sheets.
#pragma once

#include <QDateTime>

namespace kavolin {

/// The counts are those of the engine's lines, even of one that is too short to be listed.
struct AuditorPackSummary {
    QString companyName;
    int fiscalYear = 0;
    qint64 tbRows = 0;
    qint64 glRows = 0;
    qint64 arRows = 0;
    qint64 apRows = 0;
    qint64 invRows = 0;
    double tbClosingDebit = 0;
    double tbClosingCredit = 0;
    double arTotal = 0;
    double apTotal = 0;
    double inventoryTotal = 0;
    QString savedPath;

    /// The closing totals are less than five satang apart.
    bool isBalanced() const;

    bool operator==(const AuditorPackSummary &) const = default;
};

/// A file that the folder lacks gives an empty sheet.
AuditorPackSummary writeAuditorWorkbook(const QString &folder, const QString &path, const QDateTime &now);

} // namespace kavolin
