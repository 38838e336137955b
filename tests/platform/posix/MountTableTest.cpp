// The drive selector's volumes on POSIX, from a mount table given as data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/posix/MountTable.h"

namespace {

TEST(MountTableTest, DrivesAreBrowsableVolumesRootFirst) {
    const std::vector<platform::MountEntry> mounts = {
        {"/dev/sdb1", "/media/usb", "vfat"},
        {"proc", "/proc", "proc"},
        {"/dev/sda1", "/", "ext4"},
        {"tmpfs", "/tmp", "tmpfs"},
        {"server:/export", "/net/share", "nfs4"},
        {"/dev/sda2", "/boot/efi", "vfat"},
        {"/dev/sdc1", "/run/media/ann/CARD", "exfat"},
        {"/dev/sdd1", "/run/user/1000/doc", "ext4"},
        {"/dev/sda1", "/etc/hosts", "ext4"},
        {"/dev/sdb1", "/media/usb", "vfat"},
    };
    auto isFolder = [](const std::string& path) { return path != "/etc/hosts"; };
    EXPECT_THAT(platform::BrowsableDrives(mounts, isFolder),
                ::testing::ElementsAre("/", "/media/usb", "/net/share", "/run/media/ann/CARD"));
    EXPECT_THAT(platform::BrowsableDrives({}, isFolder), ::testing::ElementsAre("/"));
}

TEST(MountTableTest, ThisProcessHasAMountTableWithARoot) {
    const std::vector<platform::MountEntry> mounts = platform::ReadMountTable();
    EXPECT_TRUE(std::any_of(mounts.begin(), mounts.end(),
                            [](const auto& mount) { return mount.mountPoint == "/"; }));
}

}  // namespace
