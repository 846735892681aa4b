// The same bytes as a statement and as Express's movements. Whatever they are, the matching loses no line.
#include "app/company/bank/matching.h"
#include "app/engine/engine_runner.h"
#include "app/foundation/error.h"

using namespace kavolin;

extern "C" int LLVMFuzzerTestOneInput(const char *data, std::size_t size)
{
    const QByteArray bytes(data, static_cast<qsizetype>(size));
    const QList<ExpressBankEntry> entries = parseExpressBankEntries(QString::fromUtf8(bytes));
    try {
        const auto [bank, lines] =
            BankStatementReader::parseStatement(BankStatementReader::textRows(bytes), BankStatementReader::autoFormat);
        if (!lines.isEmpty())
            bankEntriesRequest(lines, {});
        const ReconcileResult result = matchStatement(lines, bank, entries);
        if (result.matched.size() + result.bankOnly.size() != lines.size() ||
            result.matched.size() + result.expressOnly.size() != entries.size())
            std::abort();
    } catch (const Error &) {
        // No table of movements, or a movement whose amount cannot be read.
    }
    return 0;
}
