// Has the server check the bills of a file, and takes its answer apart off the event loop.
#pragma once

#include "app/engine/prepared_job.h"
#include "app/exchange/bills/bills.h"
#include "app/foundation/api_client.h"
#include "app/foundation/validation_issue.h"

namespace kavolin {

struct Validation {
    QList<ValidationIssue> errors;
    QList<PreparedBill> preparedBills;
    QList<PreparedJob> jobs; ///< Empty when there is any error.
};

/// An answer that holds words in place of a result, or that cannot be read.
class RefusedAnswer : public Error {
public:
    using Error::Error;
};

/// A list that the answer lacks is empty. The issues of the file itself come first, and with any there are no jobs.
/// Throws what the client throws, ApiError with the server's message for an error answer, and RefusedAnswer.
QCoro::Task<Validation> validateBills(std::shared_ptr<ApiClient> api, QString moduleKey, ImportBills bills,
                                      Json options);

/// The body of a successful answer.
Validation parseValidation(const QByteArray &body);

} // namespace kavolin
