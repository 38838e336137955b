// The process's environment variables, read in one place: the rest of the program asks here.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The value of the variable `name`; nullopt when it is not set or set to the empty string,
// which the conventions the program follows ($HOME, $TMPDIR, $XDG_DATA_HOME...) treat alike.
std::optional<std::string> EnvironmentValue(const std::string& name);

// The value of the variable `name` as set, the empty string included; nullopt only when it is
// not set (for a variable whose empty value is itself a mistake to report).
std::optional<std::string> EnvironmentSetting(const std::string& name);

}  // namespace platform
