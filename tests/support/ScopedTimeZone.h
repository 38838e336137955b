// Sets the TZ variable for the life of the object and restores the previous value (or its
// absence) afterwards, so that local-time tests do not depend on the machine's zone. Zones are
// given in the form both C run times read: a name and the hours west of UTC, "EST5", "UTC0".
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testing_support {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ"))
            previous_ = previous;
        Set(zone);
    }
    ~ScopedTimeZone() { Set(previous_ ? previous_->c_str() : nullptr); }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Sets TZ, or removes it for nullptr, and makes the C run time read it again.
    static void Set(const char* zone) {
#ifdef _WIN32
        ::_putenv_s("TZ", zone != nullptr ? zone : "");
        ::_tzset();
#else
        if (zone != nullptr)
            ::setenv("TZ", zone, 1);
        else
            ::unsetenv("TZ");
        ::tzset();
#endif
    }

    std::optional<std::string> previous_;
};

}  // namespace testing_support
