// The modes that read and write a company's set-up.
#pragma once

#include "engine/jobs/modes.h"

namespace jobs {

void readSetup(books::Company &company, const Job &job, Output &output);

std::string applySetup(books::Company &company, const Job &job);
std::string upsertGlAccount(books::Company &company, const Job &job);
std::string upsertBankAccount(books::Company &company, const Job &job);

} // namespace jobs
