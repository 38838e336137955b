// Running another program directly, without a shell, so that no argument is ever interpreted.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Runs argv[0] (looked up in PATH when it holds no "/") with the arguments `argv`, in this
// process's environment with the `environment` entries set (name, value), its input from and
// its output to /dev/null, in a process group of its own, and waits for it. Returns its exit
// status, or -1 when it could not be started or did not exit normally. With a `timeLimit`, a
// program still running when it runs out is killed with its whole process group (whatever it
// started and left in the group goes too), and the result is -1. While it runs, a signal that
// ends this program is passed on to its group and it is waited for (ChildOnSignal); when it
// had ended with status 0 by then, `noteIfDoneOnSignal` goes to standard error. With `output`,
// the program's standard output is collected there instead (its standard error still goes to
// /dev/null), up to kMaxOutput bytes; the rest is dropped.
int RunProgram(const std::vector<std::string>& argv,
               const std::vector<std::pair<std::string, std::string>>& environment,
               std::optional<std::chrono::milliseconds> timeLimit = std::nullopt,
               std::string_view noteIfDoneOnSignal = {}, std::string* output = nullptr);

// More than any answer of "wine reg query" for one value.
inline constexpr std::size_t kMaxOutput = std::size_t{1} << 20;

}  // namespace platform
