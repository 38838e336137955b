// The logo files a command's arguments name, their wildcards matched where the system leaves
// that to the program (Windows: platform/FilePattern.h).
#pragma once

#include <string>
#include <vector>

namespace cli {

struct FileArguments {
    std::vector<std::string> files;      // in the order of the arguments
    std::vector<std::string> unmatched;  // the patterns that matched no file
};

FileArguments MatchFileArguments(const std::vector<std::string>& arguments);

// "no file matches": the message beside an unmatched pattern.
extern const char* const kNoFileMatches;

}  // namespace cli
