#include "cli/ConvertCommand.h"

#include <exception>
#include <filesystem>
#include <unordered_map>

#include "cli/CommandError.h"
#include "cli/Console.h"
#include "cli/LogoFile.h"
#include "cli/RenamingWriter.h"
#include "logo/LogoDatabase.h"
#include "platform/FsPath.h"
#include "platform/InOutCode.h"
#include "platform/RunError.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

class Converter {
public:
    Converter(const std::optional<std::string>& folder, std::chrono::system_clock::time_point when)
        : folder_(folder), when_(when) {}

    // Converts one file; throws what its reading or writing raised.
    void Convert(const std::string& file) {
        const logo::Logo logo = LoadLogo(file);

        std::string name = LogoFileName(file);
        fs::path target =
            folder_ ? platform::ToFsPath(*folder_) : platform::ToFsPath(file).parent_path();
        target /= platform::ToFsPath(logo::DatabaseFileName(name));
        const std::string targetPath = platform::FromFsPath(target);

        // Two logos of one base name ("a.ngg", "a.nol") map to one database: the second would
        // silently replace the first, and the result would depend on the argument order.
        std::string key = platform::FromFsPath(target.lexically_normal());
        if (auto earlier = written_.find(key); earlier != written_.end()) {
            throw CommandError(targetPath + " is already the database of " + earlier->second);
        }
        writer_.Write(targetPath,
                      logo::EncodeLogoDatabase(logo, name, when_));
        written_.emplace(std::move(key), file);
    }

private:
    const std::optional<std::string>& folder_;
    std::chrono::system_clock::time_point when_;
    RenamingWriter writer_;
    std::unordered_map<std::string, std::string> written_;  // database path -> logo file
};

// Checks once that the output folder is a folder, rather than failing every file on it.
bool CheckFolder(const std::string& folder) {
    std::error_code error;
    fs::file_status status = fs::status(platform::ToFsPath(folder), error);
    int code = 0;
    if (status.type() == fs::file_type::not_found) {
        code = platform::io_code::kFileNotFound;
    } else if (error) {
        code = platform::InOutCodeOf(error);
    } else if (status.type() != fs::file_type::directory) {
        code = platform::io_code::kPathNotFound;
    }
    if (code != 0)
        PrintError(folder, platform::InOutMessage(code));
    return code == 0;
}

}  // namespace

int RunConvert(const std::vector<std::string>& files, const std::optional<std::string>& folder,
               std::chrono::system_clock::time_point when) {
    if (folder && !CheckFolder(*folder))
        return exit_code::kFailure;
    Converter converter(folder, when);
    int status = exit_code::kSuccess;
    for (const std::string& file : files) {
        try {
            converter.Convert(file);
        } catch (const std::exception& error) {
            PrintError(file, error.what());
            status = exit_code::kFailure;
        }
    }
    return status;
}

}  // namespace cli
