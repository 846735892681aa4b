/*
 * Pairs statement lines with Express entries, one to one, by direction, amount and nearness of
 * date. bankEntriesRequest sets the span of dates to export, parseExpressBankEntries turns the
 * exported text into entries, and matchStatement lets the lines take partners from FreeEntries in
 * turn. What finds no partner is listed for its own side. An earlier line chooses first, so the
 * order of the lines can affect the pairs.
 */
#include "app/company/bank/matching.h"

#include "app/engine/engine_lines.h"
#include "app/engine/engine_runner.h"
#include "app/engine/report_lines.h"
#include "app/foundation/text_formats.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kavolin {

namespace {

// Has to stay at least as large as mostDaysApart, or an entry that the first or last line could
// take would be absent from the export.
constexpr int windowMarginDays = 5;
constexpr int mostDaysApart = 3;
constexpr double amountTolerance = 0.01;

/// The entries that no line has taken yet, ordered so that a line looks only at those that could be its partner.
class FreeEntries {
public:
    explicit FreeEntries(const QList<ExpressBankEntry> &entries)
    {
        for (qsizetype position = 0; position < entries.size(); ++position) {
            const ExpressBankEntry &entry = entries[position];
            // The position makes every key unique, so entries alike in all else each keep a place
            // in the set.
            m_keys.insert({entry.isIncoming(), entry.date.toJulianDay(), entry.amount, position});
        }
    }

    /// The position of the line's partner, which is then no longer free.
    std::optional<qsizetype> take(const StatementLine &line)
    {
        // Works outwards from the line's own day, so a nearer date beats a closer amount.
        for (int distance = 0; distance <= mostDaysApart; ++distance) {
            std::optional<Key> best;
            findFirst(line, line.date.toJulianDay() - distance, best);
            // The days before and after share `best`, and the entry that stands earlier in the
            // export wins. At distance 0 both would be the same day.
            if (distance > 0)
                findFirst(line, line.date.toJulianDay() + distance, best);
            if (best) {
                m_keys.erase(*best);
                return best->position;
            }
        }
        return std::nullopt;
    }

private:
    // The order of the fields is the sort order: with direction and day fixed, amounts lie side by
    // side and a range of them can be searched directly.
    struct Key {
        bool incoming;
        qint64 day;
        double amount;
        qsizetype position;

        auto operator<=>(const Key &) const = default;
    };

    /// Puts the day's first fitting entry into `best`, unless that holds an earlier one.
    void findFirst(const StatementLine &line, qint64 day, std::optional<Key> &best) const
    {
        constexpr qsizetype afterAll = std::numeric_limits<qsizetype>::max();
        // The range is wider than the tolerance, so that the rounding of its ends cannot hide an entry.
        const Key lowest{line.isDeposit(), day, line.amount() - 2 * amountTolerance, 0};
        const Key highest{line.isDeposit(), day, line.amount() + 2 * amountTolerance, afterAll};

        // Only the first entry of each amount can win, so a thousand equal fees cost one step.
        for (auto key = m_keys.lower_bound(lowest); key != m_keys.end() && *key < highest;
             key = m_keys.upper_bound({key->incoming, day, key->amount, afterAll})) {
            // For a line of 500.00 the range runs from 499.98 to 500.02, so 500.015 is met but
            // refused here. Keys come by amount, not by position, hence the second test: 500.01 at
            // position 3 beats 500.00 at position 7.
            if (std::abs(key->amount - line.amount()) <= amountTolerance && (!best || key->position < best->position))
                best = *key;
        }
    }

    std::set<Key> m_keys;
};

double totalOf(const QList<StatementLine> &lines, bool deposits)
{
    double total = 0;
    for (const StatementLine &line : lines) {
        // A line with both amounts counts once, as a deposit.
        if (line.isDeposit() == deposits)
            total += line.amount();
    }
    return total;
}

} // namespace

double ReconcileResult::bankOnlyDepositTotal() const
{
    return totalOf(bankOnly, true);
}

double ReconcileResult::bankOnlyWithdrawalTotal() const
{
    return totalOf(bankOnly, false);
}

ExportRequest bankEntriesRequest(const QList<StatementLine> &lines, const QString &accountCode)
{
    // Needs at least one line, as both ends are dereferenced. Lines from 1 to 31 May ask for 26
    // April to 5 June.
    const auto [first, last] = std::ranges::minmax_element(lines, {}, &StatementLine::date);
    return {.mode = "EXPORT_BKTRN",
            .dateFrom = formatYmd(first->date.addDays(-windowMarginDays)),
            .dateTo = formatYmd(last->date.addDays(windowMarginDays)),
            .prefix = accountCode.trimmed()};
}

QList<ExpressBankEntry> parseExpressBankEntries(const QString &text)
{
    QList<ExpressBankEntry> entries;
    bool isHeader = true;
    forEachRecord(text, [&](const QStringList &fields) {
        // The first record is skipped whatever it holds. Eleven fields are required because the
        // highest position read below is 10.
        if (std::exchange(isHeader, false) || fields.size() < 11)
            return;
        const auto date = BankStatementReader::parseStatementDate(fields[1]);
        if (!date)
            return;
        const auto field = [&](int position) { return fields[position].trimmed(); };
        // The amount is field 7, or field 6 where that is no number. Its sign is dropped to
        // compare with the unsigned amounts of the lines.
        entries.append({.docType = field(0),
                        .date = *date,
                        .account = field(3),
                        .name = field(5),
                        .amount = std::abs(parseDecimal(field(7)).value_or(decimalOrZero(field(6)))),
                        .reference = field(8),
                        .remark = field(10)});
    });
    return entries;
}

ReconcileResult matchStatement(const QList<StatementLine> &lines, const QString &bankName,
                               const QList<ExpressBankEntry> &entries)
{
    ReconcileResult result{.bankName = bankName};
    FreeEntries freeEntries(entries);
    // Marks by position which entries have a partner, so that the last loop can list the others in
    // the order of the export.
    QList<bool> taken(entries.size());
    for (const StatementLine &line : lines) {
        if (const auto position = freeEntries.take(line)) {
            taken[*position] = true;
            result.matched.append({line, entries[*position]});
        } else {
            result.bankOnly << line;
        }
    }
    for (qsizetype position = 0; position < entries.size(); ++position) {
        if (!taken[position])
            result.expressOnly << entries[position];
    }
    return result;
}

} // namespace kavolin
