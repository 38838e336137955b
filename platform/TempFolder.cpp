#include "platform/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "platform/Environment.h"
#include "platform/FsPath.h"
#include "platform/InOutCode.h"
#ifndef _WIN32
#include "platform/posix/EndingSignalsHeld.h"
#endif

namespace platform {

namespace {

namespace fs = std::filesystem;

inline constexpr const char* kNamePrefix = "brivelink-";
inline constexpr int kAttempts = 100;

#ifndef _WIN32
inline constexpr const char* kTmpDirVariable = "TMPDIR";
inline constexpr const char* kDefaultTempFolder = "/tmp";
#endif

[[noreturn]] void Fail(const std::error_code& error, const fs::path& folder) {
    throw TempFolderError(InOutCodeOf(error), FromFsPath(folder));
}

// The system's temporary folder, absolute; not checked here (creating in it is the check).
fs::path SystemTempFolder() {
#ifdef _WIN32
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);
    if (error)
        Fail(error, "%TEMP%");
    return folder;
#else
    // As the C library and the shell's tools read it: an empty TMPDIR is no TMPDIR.
    std::optional<std::string> value = EnvironmentValue(kTmpDirVariable);
    fs::path folder = value ? fs::path(*value) : fs::path(kDefaultTempFolder);
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    if (error)
        Fail(error, folder);
    return absolute;
#endif
}

}  // namespace

TempFolder::TempFolder() {
    const fs::path parent = SystemTempFolder();
    std::error_code error;
    std::random_device random;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        char suffix[9];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        fs::path candidate = parent / (kNamePrefix + std::string(suffix));
#ifndef _WIN32
        // No signal between the creation and the registration: it would leave the folder.
        EndingSignalsHeld held;
#endif
        // create_directory is false for a name that exists already: only a new folder is taken.
        if (fs::create_directory(candidate, error)) {
            path_ = FromFsPath(candidate);
            removal_.Register(path_, RemovalOnSignal::Kind::kFolder);
            // Private to its owner, so that nobody else puts or replaces files in it.
            fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, error);
            if (error) {
                std::error_code ignored;
                fs::remove(candidate, ignored);
                removal_.Cancel();
                Fail(error, parent);
            }
            return;
        }
        if (error)
            Fail(error, parent);
    }
    Fail(std::make_error_code(std::errc::file_exists), parent);
}

TempFolder::~TempFolder() {
    if (!removed_) {
        std::error_code ignored;
        fs::remove_all(ToFsPath(path_), ignored);
    }
}

void TempFolder::Remove() {
    std::error_code error;
    fs::remove_all(ToFsPath(path_), error);
    if (error)
        throw InOutError(InOutCodeOf(error));
    removed_ = true;
    removal_.Cancel();
}

}  // namespace platform
