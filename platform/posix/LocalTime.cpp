#include "platform/LocalTime.h"

namespace platform {

std::optional<std::tm> LocalTime(std::time_t t) {
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr)
        return std::nullopt;
    return local;
}

}  // namespace platform
