#include "ui/DirectoryScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace ui {

namespace {

constexpr char kHiddenPrefix = '.';

enum class EntryType { kFile, kDirectory, kOther };

// Closes the folder on every path.
class FolderReader {
public:
    explicit FolderReader(const std::string& path) : dir_(opendir(path.c_str())) {}
    ~FolderReader() {
        if (dir_ != nullptr) {
            closedir(dir_);
        }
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
            return EntryType::kDirectory;
        case DT_LNK:
        case DT_UNKNOWN: {
            struct stat info {};
            if (fstatat(folder.Descriptor(), entry.d_name, &info, 0) != 0) {
                return EntryType::kOther;
            }
            if (S_ISREG(info.st_mode)) {
                return EntryType::kFile;
            }
            return S_ISDIR(info.st_mode) ? EntryType::kDirectory : EntryType::kOther;
        }
        default:
            return EntryType::kOther;
    }
}

constexpr unsigned char FoldAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

bool NameLess(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char ca = FoldAscii(static_cast<unsigned char>(a[i]));
        const unsigned char cb = FoldAscii(static_cast<unsigned char>(b[i]));
        if (ca != cb) {
            return ca < cb;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    return a < b;
}

std::vector<std::string> ListFiles(const std::string& directory, const FileMask& mask) {
    std::vector<std::string> names;
    FolderReader folder(directory);
    if (!folder.IsOpen()) {
        return names;
    }
    while (const dirent* entry = folder.Next()) {
        if (entry->d_name[0] == kHiddenPrefix || entry->d_type == DT_DIR) {
            continue;
        }
        const std::string_view name(entry->d_name);
        if (mask.Matches(name) && TypeOf(folder, *entry) == EntryType::kFile) {
            names.emplace_back(name);
        }
    }
    std::sort(names.begin(), names.end(), NameLess);
    return names;
}

std::vector<std::string> ListSubdirectories(const std::string& directory) {
    std::vector<std::string> names;
    FolderReader folder(directory);
    if (!folder.IsOpen()) {
        return names;
    }
    while (const dirent* entry = folder.Next()) {
        // Hidden folders, "." and ".." all start with the dot.
        if (entry->d_name[0] == kHiddenPrefix) {
            continue;
        }
        if (TypeOf(folder, *entry) == EntryType::kDirectory) {
            names.emplace_back(entry->d_name);
        }
    }
    std::sort(names.begin(), names.end(), NameLess);
    return names;
}

}  // namespace ui
