// What is known about the import columns apart from any one module.
#pragma once

#include "server/validation/fields.h"

namespace server {

/// The column as a message names it: "รหัสลูกค้า (cuscod)".
std::string columnLabel(std::string_view column);

/// How many characters a code in this column may have; none when nobody knows.
std::optional<std::size_t> columnWidth(std::string_view column, const FieldLimits &limits);

} // namespace server
