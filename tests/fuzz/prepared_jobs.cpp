// The server's answer to an import, on its way to the engine.
#include "app/engine/batch.h"
#include "app/engine/preflight.h"
#include "app/exchange/bills/validation.h"

using namespace kavolin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        const Validation answer = parseValidation(QByteArrayView(data, static_cast<qsizetype>(size)).toByteArray());
        PreflightKeys("sales_invoice", answer.preparedBills).jobLines();
        batchLines("DATA01", "out.txt", "sales_invoice", answer.jobs);
    } catch (const Error &) { // A refusal is an answer too.
    }
    return 0;
}
