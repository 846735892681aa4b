// The modes that judge a company's books: the health check, the tax-audit radar, the firm's dashboard and the
// auditor's pack.
#pragma once

#include "engine/jobs/modes.h"

namespace jobs {

void healthCheck(books::Company &company, const Job &job, Output &output);
void taxAuditRadar(books::Company &company, const Job &job, Output &output);
void firmSummary(books::Company &company, const Job &job, Output &output);
Reply auditorPack(books::Company &company, const Job &job);

} // namespace jobs
