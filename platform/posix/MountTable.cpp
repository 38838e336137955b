#include "platform/posix/MountTable.h"

#include <mntent.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "platform/PathSyntax.h"

namespace platform {

namespace {

constexpr std::string_view kRoot = "/";
constexpr const char* kMountTable = "/proc/self/mounts";
constexpr std::string_view kBlockDevicePrefix = "/dev/";
constexpr std::size_t kLineBufferSize = 4096;

constexpr std::array<std::string_view, 8> kNetworkTypes = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "davfs", "9p",
};
constexpr std::array<std::string_view, 8> kSystemTrees = {
    "/proc", "/sys", "/dev", "/run", "/boot", "/efi", "/snap", "/var/lib",
};
// Removable media mounted by the desktop live below /run.
constexpr std::string_view kUserMediaTree = "/run/media";

bool IsSystemMountPoint(const std::string& mountPoint) {
    const PathSyntax& syntax = PathSyntax::Posix();
    if (syntax.Contains(std::string(kUserMediaTree), mountPoint))
        return false;
    return std::any_of(kSystemTrees.begin(), kSystemTrees.end(), [&](std::string_view tree) {
        return syntax.Contains(std::string(tree), mountPoint);
    });
}

bool IsVolume(const MountEntry& mount) {
    if (std::string_view(mount.device).starts_with(kBlockDevicePrefix))
        return true;
    return std::find(kNetworkTypes.begin(), kNetworkTypes.end(), mount.type) != kNetworkTypes.end();
}

}  // namespace

std::vector<std::string> BrowsableDrives(const std::vector<MountEntry>& mounts,
                                         bool (*isFolder)(const std::string&)) {
    std::vector<std::string> volumes;
    for (const MountEntry& mount : mounts) {
        if (mount.mountPoint == kRoot || !mount.mountPoint.starts_with(kRoot) || !IsVolume(mount) ||
            IsSystemMountPoint(mount.mountPoint) || !isFolder(mount.mountPoint)) {
            continue;
        }
        volumes.push_back(mount.mountPoint);
    }
    std::sort(volumes.begin(), volumes.end());
    volumes.erase(std::unique(volumes.begin(), volumes.end()), volumes.end());
    volumes.insert(volumes.begin(), std::string(kRoot));
    return volumes;
}

std::vector<MountEntry> ReadMountTable() {
    std::vector<MountEntry> mounts;
    if (FILE* table = setmntent(kMountTable, "r")) {
        mntent entry{};
        std::array<char, kLineBufferSize> buffer{};
        while (getmntent_r(table, &entry, buffer.data(), static_cast<int>(buffer.size()))) {
            mounts.push_back({entry.mnt_fsname, entry.mnt_dir, entry.mnt_type});
        }
        endmntent(table);
    }
    return mounts;
}

}  // namespace platform
