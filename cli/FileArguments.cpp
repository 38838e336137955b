#include "cli/FileArguments.h"

#include "platform/FilePattern.h"

namespace cli {

const char* const kNoFileMatches = "no file matches";

FileArguments MatchFileArguments(const std::vector<std::string>& arguments) {
    FileArguments result;
    for (const std::string& argument : arguments) {
        std::vector<std::string> files = platform::FilesMatching(argument);
        if (files.empty())
            result.unmatched.push_back(argument);
        result.files.insert(result.files.end(), files.begin(), files.end());
    }
    return result;
}

}  // namespace cli
