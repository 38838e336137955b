// GetTickCount64 for the 32-bit build, which also runs on Windows XP: the toolchain's thread
// library imports it for its timed waits, and a program importing a function XP's kernel32.dll
// lacks does not start there. TickCount64.cpp fills the import slot the thread library calls
// through with the system's own function where there is one (Vista and later), else with XP's
// 32-bit millisecond count widened by counting its wraps (every 49.7 days).
#pragma once

#include <cstdint>

namespace platform {

// The 64-bit count after `last` (an earlier result) when the 32-bit count reads `now`: a count
// below the last one's low half has wrapped once since.
constexpr std::uint64_t WidenTickCount(std::uint64_t last, std::uint32_t now) {
    std::uint64_t wraps = last >> 32;
    if (now < static_cast<std::uint32_t>(last))
        ++wraps;
    return (wraps << 32) | now;
}

}  // namespace platform
