// The process's environment variables, read in one place.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The value of the variable `name`; nullopt when it is not set or set to the empty string,
// which the conventions the program follows ($HOME, $XDG_DATA_HOME...) treat alike.
std::optional<std::string> EnvironmentValue(const std::string& name);

}  // namespace platform
