// 50,000 statement lines against 50,000 entries of Express.
#include "app/company/bank/matching.h"
#include "benchmarks/report.h"

#include <random>

namespace {

// Each entry is made from its line, with the same amount and direction and a date zero to four
// days later, so a partner exists for every line.
void measure(const std::string &what, unsigned distinctAmounts)
{
    std::mt19937 random(1);
    QList<kavolin::StatementLine> lines;
    QList<kavolin::ExpressBankEntry> entries;
    for (int index = 0; index < 50'000; ++index) {
        const QDate day = QDate(2026, 1, 1).addDays(random() % 365);
        // With three distinct amounts only 25.00, 25.01 and 25.02 occur, so thousands of entries
        // compete for a line.
        const double amount = static_cast<double>(2500 + random() % distinctAmounts) / 100;
        const bool incoming = random() % 2;
        lines.append({.date = day, .withdrawal = incoming ? 0 : amount, .deposit = incoming ? amount : 0});
        entries.append({.docType = incoming ? "BR" : "BP", .date = day.addDays(random() % 5), .amount = amount});
    }
    // Until here an entry has the index of its line; the shuffle takes that order away.
    std::ranges::shuffle(entries, random);
    bench::atMost("match 50,000 lines against 50,000 entries, " + what,
                  bench::secondsOf([&] { kavolin::matchStatement(lines, {}, entries); }), "s", 1);
}

} // namespace

int main()
{
    measure("varied amounts", 10'000'000);
    measure("three amounts", 3);
}
