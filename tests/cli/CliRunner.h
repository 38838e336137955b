// Runs the built brivelink-cli as a child process and collects what it printed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cli_test {

struct CliResult {
    int status = -1;  // exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// An environment change for the child: a value to set, or nullopt to remove the variable.
using EnvChange = std::pair<std::string, std::optional<std::string>>;

// Runs the program with `args` in the working directory `cwd`, with this process's environment
// changed by `env`. SOURCE_DATE_EPOCH is removed unless `env` sets it, so that no test depends
// on the caller's environment. Output is captured through files in `scratch`.
CliResult RunCli(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                 const std::filesystem::path& scratch, const std::vector<EnvChange>& env = {});

}  // namespace cli_test
