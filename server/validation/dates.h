// The forms in which a date may stand in an import file.
#pragma once

#include "common/calendar.h"

namespace server {

/// 2026-07-27, 20260727, "27 Jul 2026 21:18" or an Excel serial number, each also with a Buddhist year.
/// None for a day that the calendar lacks or that no bookkeeping can mean.
std::optional<common::Date> parseImportDate(std::string_view text);

} // namespace server
