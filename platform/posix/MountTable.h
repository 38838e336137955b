// The "drives" of the drive selector on a system without drive letters: the mounted volumes a
// user would browse, the root first.
#pragma once

#include <string>
#include <vector>

namespace platform {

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

// The lines of this process's mount table (/proc/self/mounts); none when it cannot be read.
std::vector<MountEntry> ReadMountTable();

}  // namespace platform
