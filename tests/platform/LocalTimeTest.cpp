#include "platform/LocalTime.h"

#include <gtest/gtest.h>

#include "support/ScopedTimeZone.h"

namespace platform {
namespace {

// 1971-01-01 00:00:00 UTC: after 1970, which Windows requires.
constexpr std::time_t k1971 = 365 * 86400;

TEST(LocalTimeTest, FollowsTheTimeZone) {
    struct Case {
        const char* zone;
        int year, month, day, hour, minute;
    };
    const Case cases[] = {
        {"UTC0", 1971, 1, 1, 0, 0},
        {"EST5", 1970, 12, 31, 19, 0},    // five hours west
        {"IST-5:30", 1971, 1, 1, 5, 30},  // five and a half hours east
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        testing_support::ScopedTimeZone zone(c.zone);
        auto local = LocalTime(k1971 + 7);
        ASSERT_TRUE(local.has_value());
        EXPECT_EQ(local->tm_year + 1900, c.year);
        EXPECT_EQ(local->tm_mon + 1, c.month);
        EXPECT_EQ(local->tm_mday, c.day);
        EXPECT_EQ(local->tm_hour, c.hour);
        EXPECT_EQ(local->tm_min, c.minute);
        EXPECT_EQ(local->tm_sec, 7);
    }
}

// 2040-02-06 06:28:15 UTC, the last second a Palm date holds, must convert on every system.
TEST(LocalTimeTest, ConvertsTheLastPalmSecond) {
    testing_support::ScopedTimeZone zone("UTC0");
    auto local = LocalTime(2212122495);
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(local->tm_year + 1900, 2040);
    EXPECT_EQ(local->tm_mon + 1, 2);
    EXPECT_EQ(local->tm_mday, 6);
    EXPECT_EQ(local->tm_hour, 6);
    EXPECT_EQ(local->tm_min, 28);
    EXPECT_EQ(local->tm_sec, 15);
}

}  // namespace
}  // namespace platform
