#include "cli/ConvertCommand.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "cli/CommandError.h"
#include "cli/Console.h"
#include "cli/LogoFile.h"
#include "logo/LogoWriters.h"
#include "platform/ByteFile.h"
#include "platform/FileIdentity.h"
#include "platform/FsPath.h"
#include "platform/InOutCode.h"
#include "platform/RunError.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

// The output folder could not be made: reported once, with the folder as its subject, and the
// batch stops, rather than failing every file on it.
class FolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr const char* kFileNotFolder = "a file, not a folder";

// Makes the output folder when it is missing (with the folders above it) and checks that it is
// a folder; throws FolderError.
void MakeFolder(const std::string& folder) {
    const fs::path path = platform::ToFsPath(folder);
    std::error_code error;
    fs::create_directories(path, error);
    if (error)
        throw FolderError(platform::InOutMessage(platform::InOutCodeOf(error)));
    if (!fs::is_directory(path, error)) {
        throw FolderError(error ? platform::InOutMessage(platform::InOutCodeOf(error))
                                : kFileNotFolder);
    }
}

// The files of one batch by identity (FileIdentity.h), so that a database is checked against
// the files themselves, however their paths are spelt.
using FilesById =
    std::unordered_map<platform::FileIdentity, std::string, platform::FileIdentityHash>;

class Converter {
public:
    Converter(const std::vector<std::string>& files, const std::optional<std::string>& folder,
              logo::OutputFormat format, const LogoOptions& options,
              std::chrono::system_clock::time_point when)
        : files_(files), folder_(folder), format_(format), options_(options), when_(when) {}

    // Converts one file; throws what its reading or writing raised.
    void Convert(const std::string& file) {
        const logo::Logo logo = LoadLogo(file, options_);
        if (format_ == logo::OutputFormat::kOperatorLogo && !logo.HasNetwork())
            throw CommandError("an operator logo needs its network: give --network MCC-MNC");

        std::string name = LogoFileName(file);
        fs::path target =
            folder_ ? platform::ToFsPath(*folder_) : platform::ToFsPath(file).parent_path();
        target /= platform::ToFsPath(logo::OutputFileName(format_, name));
        const std::string targetPath = platform::FromFsPath(target);
        CheckTarget(file, targetPath);

        // Encoded before the file is made, so that a range error leaves nothing behind. The
        // file is written complete or not at all; like a copy made by cp, it is not flushed to
        // disk one by one, which for a batch of small files would cost some fifty times the
        // writing itself.
        const std::vector<std::uint8_t> bytes = logo::EncodeLogoFile(format_, logo, name, when_);
        // Made for the first database written, so that a run that reads no logo leaves no
        // empty folder behind.
        if (folder_ && !folderMade_) {
            MakeFolder(*folder_);
            folderMade_ = true;
        }
        logo::WriteLogoBytes(targetPath, bytes, platform::AtomicFileWriter::Use::kPassing);
        if (auto id = platform::IdentityOf(targetPath))
            written_.emplace(*id, file);
    }

private:
    // A database never replaces a logo of the batch (a logo named "a.nggpdb" is its own
    // database's name), and two logos never share one database ("a.ngg" and "a.nol", also
    // when written "co/a.nol" and "../co/a.nol", or through a linked folder): the second would
    // silently replace the first, and the result would depend on the argument order.
    void CheckTarget(const std::string& file, const std::string& targetPath) const {
        const auto id = platform::IdentityOf(targetPath);
        if (!id)
            return;
        if (auto input = Inputs().find(*id); input != Inputs().end()) {
            const std::string which =
                input->second == file ? "the logo file itself" : "the input file " + input->second;
            throw CommandError(targetPath + " is " + which + ", which is not replaced");
        }
        if (auto earlier = written_.find(*id); earlier != written_.end())
            throw CommandError(targetPath + " is already the database of " + earlier->second);
    }

    // Every logo file named on the command line, by identity. Looked up only for a database
    // whose name is taken already, so taken then: a batch into an empty folder never needs it.
    const FilesById& Inputs() const {
        if (!inputs_) {
            inputs_.emplace();
            for (const std::string& file : files_) {
                if (auto id = platform::IdentityOf(file))
                    inputs_->emplace(*id, file);  // the first spelling of a file given twice
            }
        }
        return *inputs_;
    }

    const std::vector<std::string>& files_;
    const std::optional<std::string>& folder_;
    logo::OutputFormat format_;
    const LogoOptions& options_;
    std::chrono::system_clock::time_point when_;
    bool folderMade_ = false;
    mutable std::optional<FilesById> inputs_;
    FilesById written_;  // database -> the logo file it was written from
};

}  // namespace

int RunConvert(const std::vector<std::string>& files, const std::optional<std::string>& folder,
               logo::OutputFormat format, const LogoOptions& options,
               std::chrono::system_clock::time_point when) {
    // A file in the folder's place is refused before any logo is read.
    std::error_code error;
    if (folder && fs::exists(platform::ToFsPath(*folder), error) &&
        !fs::is_directory(platform::ToFsPath(*folder), error)) {
        PrintError(*folder, kFileNotFolder);
        return exit_code::kFailure;
    }
    Converter converter(files, folder, format, options, when);
    int status = exit_code::kSuccess;
    for (const std::string& file : files) {
        try {
            converter.Convert(file);
        } catch (const FolderError& error) {
            PrintError(*folder, error.what());
            return exit_code::kFailure;
        } catch (const std::exception& error) {
            PrintError(file, error.what());
            status = exit_code::kFailure;
        }
    }
    return status;
}

}  // namespace cli
