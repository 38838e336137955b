#include "cli/TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "cli/InOutCode.h"
#include "platform/FsPath.h"
#include "platform/RunError.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

inline constexpr const char* kNamePrefix = "brivelink-";
inline constexpr int kAttempts = 100;

[[noreturn]] void Fail(const std::error_code& error) {
    throw platform::InOutError(InOutCodeOf(error));
}

}  // namespace

TempFolder::TempFolder() {
    std::error_code error;
    fs::path parent = fs::temp_directory_path(error);
    if (error)
        Fail(error);
    std::random_device random;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        char suffix[9];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        fs::path candidate = parent / (kNamePrefix + std::string(suffix));
        // create_directory is false for a name that exists already: only a new folder is taken.
        if (fs::create_directory(candidate, error)) {
            // Private to its owner, so that nobody else puts or replaces files in it.
            fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, error);
            if (error) {
                std::error_code ignored;
                fs::remove(candidate, ignored);
                Fail(error);
            }
            path_ = platform::FromFsPath(candidate);
            return;
        }
        if (error)
            Fail(error);
    }
    Fail(std::make_error_code(std::errc::file_exists));
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(platform::ToFsPath(path_), ignored);
}

}  // namespace cli
