#include "platform/LocalTime.h"

namespace platform {

std::optional<std::tm> LocalTime(std::time_t t) {
    std::tm local{};
    if (::localtime_s(&local, &t) != 0)
        return std::nullopt;
    return local;
}

}  // namespace platform
