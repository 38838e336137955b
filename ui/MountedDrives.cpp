#include "ui/MountedDrives.h"

#include <mntent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace ui {

namespace {

constexpr std::string_view kRoot = "/";
constexpr const char* kMountTable = "/proc/self/mounts";
constexpr std::string_view kBlockDevicePrefix = "/dev/";

constexpr std::array<std::string_view, 8> kNetworkTypes = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "davfs", "9p",
};
constexpr std::array<std::string_view, 8> kSystemTrees = {
    "/proc", "/sys", "/dev", "/run", "/boot", "/efi", "/snap", "/var/lib",
};
// Removable media mounted by the desktop live below /run.
constexpr std::string_view kUserMediaTree = "/run/media";

// True when `path` is `tree` or lies below it.
bool IsUnder(std::string_view path, std::string_view tree) {
    if (tree == kRoot) {
        return true;
    }
    return path.starts_with(tree) && (path.size() == tree.size() || path[tree.size()] == '/');
}

bool IsSystemMountPoint(std::string_view mountPoint) {
    if (IsUnder(mountPoint, kUserMediaTree)) {
        return false;
    }
    return std::any_of(kSystemTrees.begin(), kSystemTrees.end(),
                       [&](std::string_view tree) { return IsUnder(mountPoint, tree); });
}

bool IsVolume(const MountEntry& mount) {
    if (std::string_view(mount.device).starts_with(kBlockDevicePrefix)) {
        return true;
    }
    return std::find(kNetworkTypes.begin(), kNetworkTypes.end(), mount.type) != kNetworkTypes.end();
}

bool IsFolderOnDisk(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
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

std::vector<std::string> MountedDrives() {
    std::vector<MountEntry> mounts;
    if (FILE* table = setmntent(kMountTable, "r")) {
        mntent entry{};
        std::array<char, 4096> buffer{};
        while (getmntent_r(table, &entry, buffer.data(), static_cast<int>(buffer.size()))) {
            mounts.push_back({entry.mnt_fsname, entry.mnt_dir, entry.mnt_type});
        }
        endmntent(table);
    }
    return BrowsableDrives(mounts, IsFolderOnDisk);
}

std::size_t DriveIndexOf(const std::vector<std::string>& drives, const std::string& directory) {
    std::size_t best = 0;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        if (IsUnder(directory, drives[i]) && drives[i].size() > bestLength) {
            best = i;
            bestLength = drives[i].size();
        }
    }
    return best;
}

}  // namespace ui
