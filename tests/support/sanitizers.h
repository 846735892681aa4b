// Whether the program under test was built with the address sanitizer, whose allocator changes what a process's
// memory says: it reserves terabytes of address space for its shadow, keeps what is freed in quarantine and gives
// little of it back.
#pragma once

namespace support {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool isAddressSanitized = true;
#else
inline constexpr bool isAddressSanitized = false;
#endif
#else
inline constexpr bool isAddressSanitized = false;
#endif

} // namespace support
