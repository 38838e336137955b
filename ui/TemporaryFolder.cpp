#include "ui/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/RunError.h"

namespace ui {

namespace {

constexpr const char* kNameTemplate = "brivelink-XXXXXX";

std::string TemporaryRoot() {
    std::error_code error;
    std::filesystem::path root = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : root.string();
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::path(TemporaryRoot()) / kNameTemplate).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp makes a new folder with mode 0700 under a name nobody else holds.
    if (mkdtemp(buffer.data()) == nullptr) {
        throw platform::InOutError(platform::InOutCodeFromErrno(errno));
    }
    path_ = buffer.data();
}

TemporaryFolder::~TemporaryFolder() {
    if (!removed_) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

void TemporaryFolder::Remove() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    if (error) {
        throw platform::InOutError(platform::InOutCodeFromErrno(error.value()));
    }
    removed_ = true;
}

}  // namespace ui
