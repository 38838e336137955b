#include "platform/win32/TickCount64.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace platform {
namespace {

// Windows XP's 32-bit millisecond count, widened: each wrap (the count falling below the last
// one read) adds 2^32, and only a fall counts as one.
TEST(TickCount64Test, CountsTheWrapsOfThe32BitCount) {
    struct Case {
        std::uint64_t last;
        std::uint32_t now;
        std::uint64_t widened;
    };
    const Case cases[] = {
        {0, 0, 0},
        {0, 1000, 1000},
        {1000, 1000, 1000},                           // the same count again
        {0xFFFF'FFF0, 0xFFFF'FFFF, 0xFFFF'FFFF},      // up to the last 32-bit count
        {0xFFFF'FFF0, 0x10, 0x1'0000'0010},           // the first wrap
        {0xFFFF'FFFF, 0, 0x1'0000'0000},              // wrapped to zero exactly
        {0x5'0000'0100, 0x200, 0x5'0000'0200},        // later, within the sixth round
        {0x5'8000'0000, 0x7FFF'FFFF, 0x6'7FFF'FFFF},  // the sixth wrap
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WidenTickCount(c.last, c.now), c.widened)
            << std::hex << "last 0x" << c.last << ", now 0x" << c.now;
    }
}

}  // namespace
}  // namespace platform
