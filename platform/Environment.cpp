#include "platform/Environment.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> EnvironmentSetting(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

std::optional<std::string> EnvironmentValue(const std::string& name) {
    std::optional<std::string> value = EnvironmentSetting(name);
    if (value && value->empty())
        return std::nullopt;
    return value;
}

}  // namespace platform
