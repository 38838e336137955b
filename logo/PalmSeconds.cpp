// The Palm date: seconds since 1904-01-01 00:00:00 in local civil time.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>

#include "logo/LogoDatabase.h"
#include "platform/LocalTime.h"
#include "platform/RunError.h"

namespace logo {

namespace {

using std::chrono::seconds;

constexpr std::chrono::year_month_day kPalmEpoch{std::chrono::year{1904}, std::chrono::January,
                                                 std::chrono::day{1}};
constexpr std::int64_t kLargestPalmSeconds = std::numeric_limits<std::uint32_t>::max();

}  // namespace

std::uint32_t PalmSeconds(std::chrono::system_clock::time_point now) {
    // Whole seconds by floor, so that the fraction is never negative, also before 1970.
    const auto whole = std::chrono::floor<seconds>(now);
    const auto fraction = now - whole;

    const std::time_t t = std::chrono::system_clock::to_time_t(whole);
    const std::optional<std::tm> converted = platform::LocalTime(t);
    if (!converted)
        throw platform::RangeError();  // no such year
    const std::tm& local = *converted;

    // Count in local civil time: days between the calendar dates, then the time of day. A
    // clock change between 1904 and now does not move the result, as on the handheld.
    const std::chrono::year_month_day date{
        std::chrono::year{local.tm_year + 1900},
        std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
        std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    const std::int64_t dayCount =
        (std::chrono::sys_days{date} - std::chrono::sys_days{kPalmEpoch}).count();
    std::int64_t result =
        dayCount * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;

    // Round to the nearest second, halves to the even one.
    const auto twice = 2 * fraction;
    if (twice > seconds{1} || (twice == seconds{1} && result % 2 != 0))
        ++result;

    if (result < 0 || result > kLargestPalmSeconds)
        throw platform::RangeError();
    return static_cast<std::uint32_t>(result);
}

}  // namespace logo
