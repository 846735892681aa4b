/*
 * Runs a SCAN job and sorts its tagged lines into a ScanResult: periods, books, field limits,
 * record counts and sample values. Tags are matched exactly as written, and a line with too few
 * fields is passed over, so what it would have set keeps its earlier value.
 */
#include "app/engine/scan.h"

#include "app/engine/engine_lines.h"
#include "app/engine/engine_runner.h"

namespace kavolin {

namespace {

void readCounts(const QStringList &entries, ScanResult &scan)
{
    static const QMap<QString, qint64 ScanResult::*> counts{
        {"ARMAS", &ScanResult::customerCount},    {"APMAS", &ScanResult::supplierCount},
        {"STMAS", &ScanResult::productCount},     {"ARTRN", &ScanResult::salesDocCount},
        {"APTRN", &ScanResult::purchaseDocCount},
    };
    for (const QString &entry : entries) {
        // "ARMAS=120" sets customerCount to 120. An entry with a second equals sign or an unlisted
        // name is ignored, but a listed name with an unreadable number sets 0.
        if (const QStringList parts = entry.split('='); parts.size() == 2 && counts.contains(parts[0]))
            scan.*counts[parts[0]] = parts[1].toLongLong();
    }
}

void readSamples(const QStringList &entries, ScanResult &scan)
{
    for (const QString &entry : entries) {
        // Takes all that follows the first equals sign, so a value may hold more of them. An empty
        // value is left out and cannot replace an earlier one.
        const QString value = entry.section('=', 1).trimmed();
        if (entry.indexOf('=') > 0 && !value.isEmpty())
            scan.sampleValues.insert(entry.section('=', 0, 0).toUpper(), value);
    }
}

} // namespace

ScanResult parseScanOutput(const QString &text)
{
    ScanResult scan;
    forEachRecord(text, [&](const QStringList &fields) {
        const QString &tag = fields[0];
        if (tag == "PRD" && fields.size() >= 5) {
            std::tie(scan.currentYearStart, scan.currentYearEnd, scan.nextYearStart, scan.nextYearEnd) =
                std::tie(fields[1], fields[2], fields[3], fields[4]);
        } else if (tag == "BOOK" && fields.size() >= 6) {
            scan.books.append({fields[1], fields[2], fields[3], fields[4], fields[5]});
        } else if (tag == "SCHEMA" && fields.size() >= 5 && fields[4].toInt() > 0) {
            // The key is the field's name alone, without fields[1], so a later line of the same
            // name replaces the limit.
            scan.fieldLimits.insert(fields[2].toLower(), fields[4].toInt());
        } else if (tag == "STAT") {
            readCounts(fields.mid(1), scan);
        } else if (tag == "SAMPLE") {
            readSamples(fields.mid(1), scan);
        }
    });
    return scan;
}

QCoro::Task<ScanResult> EngineRunner::scanCompany(QString dataDir)
{
    co_return parseScanOutput(
        co_await runForOutput({"SCAN", dataDir, {}, "สแกนโฟลเดอร์ Express ไม่สำเร็จ: "}, "scan", Output::Required));
}

} // namespace kavolin
