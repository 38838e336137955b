#include "cli/TempFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/RunError.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

inline constexpr const char* kNamePattern = "brivelink-XXXXXX";

fs::path SystemTempFolder() {
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);
    if (error)
        throw platform::InOutError(platform::InOutCodeFromErrno(error.value()));
    return folder;
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (SystemTempFolder() / kNamePattern).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp makes a new folder of mode 0700: nobody else can put or replace files in it.
    if (::mkdtemp(buffer.data()) == nullptr) {
        throw platform::InOutError(platform::InOutCodeFromErrno(errno));
    }
    path_ = buffer.data();
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace cli
