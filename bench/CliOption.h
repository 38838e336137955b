// The "--cli PATH" option of the benchmarks that run brivelink-cli: taken out of the command
// line, whose other arguments go on to Google Benchmark.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The path given with --cli, and in `rest` the other arguments (the program name first);
// nullopt when there is none.
inline std::optional<std::string> TakeCliOption(int argc, char** argv, std::vector<char*>& rest) {
    std::optional<std::string> cli;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cli") == 0 && i + 1 < argc)
            cli = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    return cli;
}

}  // namespace bench
