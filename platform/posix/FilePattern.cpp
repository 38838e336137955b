#include "platform/FilePattern.h"

namespace platform {

// The shell has matched the patterns; a name holding '*' is a file's own name here.
std::vector<std::string> FilesMatching(const std::string& argument) {
    return {argument};
}

}  // namespace platform
