// The "drives" of the drive selector on a system without drive letters: the mounted volumes a
// user would browse, the root first.
#pragma once

#include <string>
#include <vector>

namespace ui {

// One line of the mount table.
struct MountEntry {
    std::string device;      // "/dev/sda1", "server:/export", "proc"
    std::string mountPoint;  // "/media/usb"
    std::string type;        // "ext4", "nfs", "proc"
};

// The folders the drive selector offers: the root first, then the mounted volumes a user
// would browse, sorted by mount point: volumes on a block device ("/dev/...") or on a network
// file system, whose mount point is a folder (`isFolder`) outside the system's own trees
// (/proc, /sys, /dev, /run except /run/media, /boot, /efi, /snap, /var/lib). Each mount point
// appears once.
std::vector<std::string> BrowsableDrives(const std::vector<MountEntry>& mounts,
                                         bool (*isFolder)(const std::string&));

// BrowsableDrives of this process's mount table (/proc/self/mounts).
std::vector<std::string> MountedDrives();

// The drive of `directory` among `drives`: the longest drive that contains it; the first
// drive (the root) when none does.
std::size_t DriveIndexOf(const std::vector<std::string>& drives, const std::string& directory);

}  // namespace ui
