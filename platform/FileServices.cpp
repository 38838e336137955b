// The listing and removal of host files, the same on every host: through std::filesystem with
// the program's UTF-8 paths (FsPath.h).
#include "platform/FileServices.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/FsPath.h"
#include "platform/InOutCode.h"
#include "platform/RunError.h"

namespace platform {

namespace fs = std::filesystem;

std::vector<std::string> FileServices::FileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entries(ToFsPath(folder), error);
    if (error) {
        // Only a missing folder counts as empty; any other failure to open it is raised.
        if (error == std::errc::no_such_file_or_directory)
            return names;
        throw InOutError(InOutCodeOf(error));
    }
    for (const fs::directory_entry& entry : entries) {
        // Passing an error code keeps one entry that cannot be examined from ending the listing:
        // the test is then false and the name is left out.
        std::error_code statError;
        if (entry.is_regular_file(statError))
            names.push_back(FromFsPath(entry.path().filename()));
    }
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> FileServices::WriteFiles(std::span<const FileToWrite> files) {
    std::vector<std::string> failures;
    failures.reserve(files.size());
    for (const FileToWrite& file : files) {
        try {
            WriteFile(file.path, file.bytes);
            // The empty text for a success keeps failures[i] matched to files[i].
            failures.emplace_back();
        } catch (const RunError& error) {
            failures.emplace_back(error.what());
        }
    }
    return failures;
}

bool FileServices::RemoveFile(const std::string& path) {
    std::error_code error;
    // A file that does not exist sets no error, but remove itself returns false, so that case
    // gives false as well.
    return fs::remove(ToFsPath(path), error) && !error;
}

}  // namespace platform
