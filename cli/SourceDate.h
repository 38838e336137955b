// The instant a run stamps its databases with: the clock, or SOURCE_DATE_EPOCH when it is set
// (the reproducible-builds convention: decimal seconds since 1970-01-01 00:00:00 UTC), so that
// two runs on the same input give the same bytes. The database writer still turns the instant
// into local time.
#pragma once

#include <chrono>
#include <string_view>

namespace cli {

inline constexpr std::string_view kSourceDateEpoch = "SOURCE_DATE_EPOCH";

// The instant for a run from the variable's value (nullptr when it is not set). Throws
// UsageError for a value that is not a plain non-negative decimal number of seconds, or one
// too large for the clock.
std::chrono::system_clock::time_point ConversionTime(const char* sourceDateEpoch);

}  // namespace cli
