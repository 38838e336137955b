#include "cli/SourceDate.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "cli/UsageError.h"

namespace cli {

namespace {

using Clock = std::chrono::system_clock;

// The most seconds the clock's duration can hold (about year 2262 with nanosecond ticks).
constexpr std::int64_t kLargestSeconds =
    std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count();

[[noreturn]] void Refuse(std::string_view value, std::string_view why) {
    throw UsageError(std::string(kSourceDateEpoch) + ": '" + std::string(value) + "' " +
                     std::string(why));
}

}  // namespace

Clock::time_point ConversionTime(const char* sourceDateEpoch) {
    if (sourceDateEpoch == nullptr)
        return Clock::now();
    std::string_view value = sourceDateEpoch;
    // Digits only: from_chars alone would take a sign and stop quietly at a trailing letter.
    bool digitsOnly = !value.empty() && value.find_first_not_of("0123456789") == value.npos;
    if (!digitsOnly)
        Refuse(value, "is not a whole number of seconds since 1970-01-01 UTC");
    std::int64_t seconds = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (error != std::errc() || end != value.data() + value.size() || seconds > kLargestSeconds) {
        Refuse(value, "is too large");
    }
    return Clock::time_point(std::chrono::seconds(seconds));
}

}  // namespace cli
