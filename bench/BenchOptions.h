// The options of the benchmark programs, taken out of the command line; the other arguments
// (the program name first) go on to Google Benchmark.
//
// Every program that makes input files takes --unreadable-input: one of its inputs is then made
// a folder where a file should be, which no reader takes. bench/run's own test uses it to check
// that a benchmark that cannot do its work fails, and fails the run.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace bench {

constexpr const char* kUnreadableInputFlag = "--unreadable-input";

class BenchOptions {
public:
    BenchOptions(int argc, char** argv) : rest_(argv, argv + argc) {}

    // The value given with `name` ("--cli PATH"); nullopt when there is none.
    std::optional<std::string> TakeValue(const char* name) {
        std::optional<std::string> value;
        for (std::size_t i = 1; i < rest_.size();) {
            if (std::strcmp(rest_[i], name) == 0 && i + 1 < rest_.size()) {
                value = rest_[i + 1];
                rest_.erase(rest_.begin() + static_cast<std::ptrdiff_t>(i),
                            rest_.begin() + static_cast<std::ptrdiff_t>(i + 2));
            } else {
                ++i;
            }
        }
        return value;
    }

    // True when the flag `name` was given.
    bool TakeFlag(const char* name) {
        bool given = false;
        for (std::size_t i = 1; i < rest_.size();) {
            if (std::strcmp(rest_[i], name) == 0) {
                given = true;
                rest_.erase(rest_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        return given;
    }

    // What is left for Google Benchmark.
    int Count() const { return static_cast<int>(rest_.size()); }
    char** Arguments() { return rest_.data(); }

private:
    std::vector<char*> rest_;
};

}  // namespace bench
