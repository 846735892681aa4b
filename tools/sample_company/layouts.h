// The tables of an Express company, in a notation of our own:
//
//     table NAME
//       CODE:C10 RATE:N5.2 AMOUNT:B2 DAY:D FLAG:L     text, digits, a double with its decimals, date, logical
//       1-12*BEG#:D,END#:D                            BEG1 END1 BEG2 END2 ... END12
//       tag KEY for FILTER                            every tag also leaves out deleted rows
#pragma once

#include "engine/xbase/create.h"

namespace sample {

extern const char *const masterLayouts;
extern const char *const documentLayouts;

std::vector<xbase::TableSpec> tableSpecs();

} // namespace sample
