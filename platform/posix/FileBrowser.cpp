// The browsing calls on POSIX: opendir/readdir (d_type spares a stat for most entries),
// getcwd/chdir, stat, and the mount table for the drives.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>

#include "platform/FileBrowser.h"
#include "platform/HostServices.h"
#include "platform/RunError.h"
#include "platform/posix/MountTable.h"

namespace platform {

namespace {

constexpr char kHiddenPrefix = '.';
constexpr const char* kRoot = "/";

enum class EntryType { kFile, kFolder, kOther };

// Closes the folder on every path.
class FolderReader {
public:
    explicit FolderReader(const std::string& path) : dir_(opendir(path.c_str())) {}
    ~FolderReader() {
        if (dir_ != nullptr)
            closedir(dir_);
    }
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    bool IsOpen() const { return dir_ != nullptr; }
    int Descriptor() const { return dirfd(dir_); }
    const dirent* Next() { return readdir(dir_); }

private:
    DIR* dir_;
};

// The entry's type from d_type; only links and file systems without d_type cost a stat.
EntryType TypeOf(const FolderReader& folder, const dirent& entry) {
    switch (entry.d_type) {
        case DT_REG:
            return EntryType::kFile;
        case DT_DIR:
            return EntryType::kFolder;
        case DT_LNK:
        case DT_UNKNOWN: {
            struct stat info {};
            if (fstatat(folder.Descriptor(), entry.d_name, &info, 0) != 0)
                return EntryType::kOther;
            if (S_ISREG(info.st_mode))
                return EntryType::kFile;
            return S_ISDIR(info.st_mode) ? EntryType::kFolder : EntryType::kOther;
        }
        default:
            return EntryType::kOther;
    }
}

bool IsFolderOnDisk(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class PosixFileBrowser : public FileBrowser {
public:
    const PathSyntax& Syntax() const override { return PathSyntax::Posix(); }

    std::vector<std::string> ListFiles(const std::string& folder,
                                       const std::function<bool(std::string_view)>& keep) override {
        std::vector<std::string> names;
        FolderReader reader(folder);
        if (!reader.IsOpen())
            return names;
        while (const dirent* entry = reader.Next()) {
            if (entry->d_name[0] == kHiddenPrefix || entry->d_type == DT_DIR)
                continue;
            const std::string_view name(entry->d_name);
            if (keep(name) && TypeOf(reader, *entry) == EntryType::kFile)
                names.emplace_back(name);
        }
        return names;
    }

    std::vector<std::string> ListFolders(const std::string& folder) override {
        std::vector<std::string> names;
        FolderReader reader(folder);
        if (!reader.IsOpen())
            return names;
        while (const dirent* entry = reader.Next()) {
            // Hidden folders, "." and ".." all start with the dot.
            if (entry->d_name[0] == kHiddenPrefix)
                continue;
            if (TypeOf(reader, *entry) == EntryType::kFolder)
                names.emplace_back(entry->d_name);
        }
        return names;
    }

    std::string WorkingDirectory() override {
        std::vector<char> buffer(PATH_MAX);
        if (getcwd(buffer.data(), buffer.size()) == nullptr)
            return kRoot;
        return buffer.data();
    }

    void SetWorkingDirectory(const std::string& folder) override {
        if (chdir(folder.c_str()) != 0)
            ThrowErrno(errno);
    }

    std::vector<DriveInfo> Drives() override {
        std::vector<DriveInfo> drives;
        for (std::string& root : BrowsableDrives(ReadMountTable(), IsFolderOnDisk))
            drives.push_back({std::move(root), ""});
        return drives;
    }

    void CheckFolder(const std::string& folder) override {
        struct stat info {};
        if (stat(folder.c_str(), &info) != 0)
            ThrowErrno(errno);
        if (!S_ISDIR(info.st_mode))
            ThrowErrno(ENOTDIR);
        if (access(folder.c_str(), X_OK) != 0)
            ThrowErrno(errno);
    }

    void CheckExists(const std::string& path) override {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0)
            ThrowErrno(errno);
    }

    bool IsFolder(const std::string& path) override { return IsFolderOnDisk(path); }
};

}  // namespace

std::unique_ptr<FileBrowser> MakeHostFileBrowser() {
    return std::make_unique<PosixFileBrowser>();
}

}  // namespace platform
