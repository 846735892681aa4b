// Which withholding-tax return a record of Express's tax table is filed in.
#pragma once

#include <string_view>

namespace common {

enum class WithholdingReturn { none, pnd3, pnd53 };

/// Of a form code, trimmed and in either case: one that ends in 03, or is 3 or PND3, is of PND3; one that ends in 53
/// is of PND53. A code that begins with Z is tax that a customer withheld from us, which we do not file.
WithholdingReturn withholdingReturnOf(std::string_view formCode);

/// Of a form code, trimmed and in either case: one that begins with Z is tax that a customer withheld from us. We
/// neither file it nor issue its certificate; the customer does.
bool isWithheldFromUs(std::string_view formCode);

} // namespace common
