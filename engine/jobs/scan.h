// SCAN: what the app needs to know of a company when it connects. Its work does not grow with the documents.
#pragma once

#include "engine/jobs/modes.h"

namespace jobs {

void scan(books::Company &company, const Job &job, Output &output);

} // namespace jobs
