// The words that end a failure after which a company's tables may hold a batch: the engine says them, and the app
// tells such an end from one that saved nothing.
#pragma once

#include <string_view>

namespace common {

/// Followed by the path of the restore point that holds the tables as they were before.
inline constexpr std::string_view mayBeSaved = "รายการอาจถูกบันทึกไปแล้ว กรุณาตรวจสอบก่อนบันทึกซ้ำ หรือกู้คืนจากจุดสำรอง ";

} // namespace common
