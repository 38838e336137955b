// The local civil time of an instant, by the system's time zone rules (the TZ variable where it
// is set): the run time's conversion of the current date and time to local time.
#pragma once

#include <ctime>
#include <optional>

namespace platform {

// The broken-down local time of `t`; nullopt when the system cannot represent it (Windows
// refuses instants before 1970 and after the year 3000).
std::optional<std::tm> LocalTime(std::time_t t);

}  // namespace platform
