#include "ui/DirectoryScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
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

// ASCII letters folded to lower case, every other byte kept.
constexpr std::array<unsigned char, 256> kFoldTable = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[c] = static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    }
    return table;
}();

}  // namespace

bool NameLess(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    // Equal bytes are equal after folding too; names in one folder often share a long start,
    // so skip those eight at a time. This comparison is most of the cost of a large listing.
    for (; i + sizeof(std::uint64_t) <= common; i += sizeof(std::uint64_t)) {
        std::uint64_t wordA = 0;
        std::uint64_t wordB = 0;
        std::memcpy(&wordA, a.data() + i, sizeof wordA);
        std::memcpy(&wordB, b.data() + i, sizeof wordB);
        if (wordA != wordB) {
            break;
        }
    }
    for (; i < common; ++i) {
        const unsigned char ca = kFoldTable[static_cast<unsigned char>(a[i])];
        const unsigned char cb = kFoldTable[static_cast<unsigned char>(b[i])];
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
