// Which file a path leads to, whatever its spelling: relative or absolute, through "..", a
// linked folder, a symbolic or a hard link. Two paths lead to the same file exactly when their
// identities are equal: the device and the file's number on it (an inode on POSIX hosts, the
// volume serial number and file index on Windows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;

    bool operator==(const FileIdentity&) const = default;
};

struct FileIdentityHash {
    std::size_t operator()(const FileIdentity& id) const noexcept {
        return static_cast<std::size_t>(id.file * 0x9E3779B97F4A7C15ull ^ id.device);
    }
};

// The identity of the file or folder `path` leads to, links followed; nullopt when it leads
// nowhere (or cannot be looked at).
std::optional<FileIdentity> IdentityOf(const std::string& path);

// One version of a file: which file it is, its size and the time of its last change (in the
// system's own units). A file rewritten, or another file put in its place, has another stamp.
struct FileStamp {
    FileIdentity identity;
    std::uint64_t size = 0;
    std::int64_t changed = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file `path` leads to, links followed; nullopt as for IdentityOf.
std::optional<FileStamp> StampOf(const std::string& path);

}  // namespace platform
