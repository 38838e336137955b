// Runs the built brivelink-cli as a child process and collects what it printed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cli_test {

struct CliResult {
    int status = -1;  // exit status; -1 when the program did not exit normally
    int signal = 0;   // the signal that ended it, if one did
    std::string out;
    std::string err;
};

// An environment change for the child: a value to set, or nullopt to remove the variable.
using EnvChange = std::pair<std::string, std::optional<std::string>>;

struct CliOptions {
    // A file size limit (ulimit -f) in bytes; standard output and error are files too.
    std::optional<std::uint64_t> fileSizeLimit;
};

// Starts the program with `args` in the working directory `cwd`, with this process's
// environment changed by `env`. SOURCE_DATE_EPOCH is removed unless `env` sets it, so that no
// test depends on the caller's environment. Output is captured through files in `scratch`.
// Every signal starts with its default action in the child, whatever this process does with
// it, so that the program's own handling is what is tested.
pid_t StartCli(const std::vector<std::string>& args, const std::filesystem::path& cwd,
               const std::filesystem::path& scratch, const std::vector<EnvChange>& env = {},
               const CliOptions& options = {});

// Waits for a program StartCli started with the same `scratch`, and collects its output.
CliResult WaitCli(pid_t pid, const std::filesystem::path& scratch);

// StartCli and WaitCli.
CliResult RunCli(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                 const std::filesystem::path& scratch, const std::vector<EnvChange>& env = {},
                 const CliOptions& options = {});

}  // namespace cli_test
