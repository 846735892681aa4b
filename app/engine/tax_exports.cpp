/*
 * Walks the rows of an engine export below its column names and hands them on trimmed.
 * forEachVatRecord builds on forEachExportRow and maps each row by position to a VatRecord, so the
 * order of the export's columns must match the indexes here.
 */
#include "app/engine/tax_exports.h"

#include "app/engine/engine_lines.h"
#include "app/engine/report_lines.h"

#include <utility>

namespace kavolin {

void forEachExportRow(const QString &output, qsizetype fewestFields,
                      const std::function<void(const QStringList &)> &take)
{
    bool isHeader = true;
    forEachRecord(output, [&](QStringList fields) {
        // The exchange stands first so that the first record always uses up the flag, even when it
        // is also too short. The other way round, a short header would cost the first data row.
        if (std::exchange(isHeader, false) || fields.size() < fewestFields)
            return;
        for (QString &field : fields)
            field = field.trimmed();
        take(fields);
    });
}

void forEachVatRecord(const QString &output, const std::function<void(VatRecord)> &take)
{
    // Eighteen fields cover indexes 0 to 17. The remark at 18 may be missing and is then empty;
    // the field at 4 is not used.
    forEachExportRow(output, 18, [&](const QStringList &fields) {
        take({
            .vatrec = fields[0].toUpper(),
            .vatprd = fields[1],
            .newnum = fields[2],
            .vatdat = fields[3],
            .docnum = fields[5],
            .refnum = fields[6],
            .depcod = fields[7],
            .prenam = fields[8],
            .descrp = fields[9],
            .taxid = fields[10],
            .orgnum = fields[11],
            .amt01 = decimalOrZero(fields[12]),
            .vat01 = decimalOrZero(fields[13]),
            .amtrat0 = decimalOrZero(fields[14]),
            .late = fields[15].toUpper(),
            .selfAdded = fields[16].toUpper(),
            .docstat = fields[17].toUpper(),
            .remark = fields.value(18),
        });
    });
}

} // namespace kavolin
