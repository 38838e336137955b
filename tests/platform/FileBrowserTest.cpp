// The host's browsing calls on a real folder: what a listing shows and hides, the working
// directory, and the run-time errors of the checks a typed path must pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/HostServices.h"
#include "platform/RunError.h"
#include "support/TestFolder.h"
#ifdef _WIN32
#include "platform/FsPath.h"
#include "platform/win32/WinApi.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

bool Any(std::string_view) {
    return true;
}

class FileBrowserTest : public ::testing::Test {
protected:
    FileBrowserTest()
        : browser_(platform::MakeHostFileBrowser()), saved_(browser_->WorkingDirectory()) {}
    ~FileBrowserTest() override { browser_->SetWorkingDirectory(saved_); }

    testing_support::TestFolder folder_;
    std::unique_ptr<platform::FileBrowser> browser_;
    std::string saved_;
};

TEST_F(FileBrowserTest, ListsFilesAndFoldersApart) {
    for (const char* name : {"b.nol", "A.ngg", "notes.txt"})
        folder_.Write(name);
    folder_.MakeFolder("Docs");
    folder_.MakeFolder("folder.nol");

    EXPECT_THAT(Sorted(browser_->ListFiles(folder_.Path(), Any)),
                ElementsAre("A.ngg", "b.nol", "notes.txt"));
    EXPECT_THAT(Sorted(browser_->ListFolders(folder_.Path())), ElementsAre("Docs", "folder.nol"));
    // The filter sees each name; what it refuses is not listed.
    std::vector<std::string> seen;
    EXPECT_THAT(browser_->ListFiles(folder_.Path(),
                                    [&seen](std::string_view name) {
                                        seen.emplace_back(name);
                                        return name.ends_with(".nol");
                                    }),
                ElementsAre("b.nol"));
    EXPECT_THAT(Sorted(seen), ::testing::IsSupersetOf({"A.ngg", "b.nol", "notes.txt"}));
    // A folder that cannot be read lists nothing.
    EXPECT_THAT(browser_->ListFiles(folder_.Path("absent"), Any), IsEmpty());
    EXPECT_THAT(browser_->ListFolders(folder_.Path("absent")), IsEmpty());
}

#ifndef _WIN32
// Hidden names start with a dot; links count as what they point to; pipes are not files.
TEST_F(FileBrowserTest, PosixHidesDotNamesAndFollowsLinks) {
    folder_.Write("A.ngg");
    folder_.Write(".hidden.nol");
    folder_.MakeFolder("Docs");
    folder_.MakeFolder(".git");
    ASSERT_EQ(symlink("A.ngg", folder_.Path("link.ngg").c_str()), 0);
    ASSERT_EQ(symlink("missing", folder_.Path("dangling.ngg").c_str()), 0);
    ASSERT_EQ(symlink("Docs", folder_.Path("linked").c_str()), 0);
    ASSERT_EQ(mkfifo(folder_.Path("pipe.nol").c_str(), 0600), 0);

    EXPECT_THAT(Sorted(browser_->ListFiles(folder_.Path(), Any)), ElementsAre("A.ngg", "link.ngg"));
    EXPECT_THAT(Sorted(browser_->ListFolders(folder_.Path())), ElementsAre("Docs", "linked"));
}
#else
// Hidden and system files and folders are left out. (Under Wine a name starting with a dot is
// hidden too, so none is used here.)
TEST_F(FileBrowserTest, WindowsHidesHiddenAndSystemEntries) {
    folder_.Write("A.ngg");
    folder_.Write("hidden.nol");
    folder_.Write("system.nol");
    folder_.MakeFolder("Docs");
    folder_.MakeFolder("Secret");
    auto set = [this](const char* name, DWORD attributes) {
        return ::SetFileAttributesW(platform::ToFsPath(folder_.Path(name)).c_str(), attributes);
    };
    ASSERT_TRUE(set("hidden.nol", FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(set("system.nol", FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(set("Secret", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));

    EXPECT_THAT(Sorted(browser_->ListFiles(folder_.Path(), Any)), ElementsAre("A.ngg"));
    EXPECT_THAT(Sorted(browser_->ListFolders(folder_.Path())), ElementsAre("Docs"));
    set("system.nol", FILE_ATTRIBUTE_NORMAL);
}
#endif

TEST_F(FileBrowserTest, WorkingDirectoryFollowsAndRefusesWhatCannotBeEntered) {
    folder_.MakeFolder("sub");
    folder_.Write("file.nol");
    browser_->SetWorkingDirectory(folder_.Path("sub"));
    EXPECT_EQ(browser_->WorkingDirectory(), folder_.Path("sub"));

    EXPECT_THAT([&] { browser_->SetWorkingDirectory(folder_.Path("absent")); },
                ThrowsMessage<platform::InOutError>("Fichier introuvable"));
    EXPECT_EQ(browser_->WorkingDirectory(), folder_.Path("sub"));
}

// The checks of a typed path raise the run time's I/O errors; nothing moves.
TEST_F(FileBrowserTest, ChecksRaiseTheRunTimeErrors) {
    folder_.MakeFolder("sub");
    folder_.Write("file.nol");
    browser_->SetWorkingDirectory(folder_.Path());

    EXPECT_NO_THROW(browser_->CheckFolder(folder_.Path("sub")));
    EXPECT_THAT([&] { browser_->CheckFolder(folder_.Path("absent")); },
                ThrowsMessage<platform::InOutError>("Fichier introuvable"));
    EXPECT_THAT([&] { browser_->CheckFolder(folder_.Path("file.nol")); },
                ThrowsMessage<platform::InOutError>("Nom de fichier incorrect"));
    EXPECT_NO_THROW(browser_->CheckExists(folder_.Path("file.nol")));
    EXPECT_NO_THROW(browser_->CheckExists(folder_.Path("sub")));
    EXPECT_THAT([&] { browser_->CheckExists(folder_.Path("missing.nol")); },
                ThrowsMessage<platform::InOutError>("Fichier introuvable"));
    EXPECT_TRUE(browser_->IsFolder(folder_.Path("sub")));
    EXPECT_FALSE(browser_->IsFolder(folder_.Path("file.nol")));
    EXPECT_FALSE(browser_->IsFolder(folder_.Path("missing")));
    EXPECT_EQ(browser_->WorkingDirectory(), folder_.Path());
}

// Every drive is a root of the host's path rules; the first holds the system on POSIX.
TEST_F(FileBrowserTest, DrivesAreRoots) {
    const std::vector<platform::DriveInfo> drives = browser_->Drives();
    ASSERT_FALSE(drives.empty());
    [[maybe_unused]] const platform::PathSyntax& syntax = browser_->Syntax();
    for (const platform::DriveInfo& drive : drives) {
        SCOPED_TRACE(drive.root);
        EXPECT_EQ(syntax.Absolute(drive.root, drive.root), drive.root);
    }
#ifdef _WIN32
    for (const platform::DriveInfo& drive : drives) {
        ASSERT_EQ(drive.root.size(), 3u);
        EXPECT_EQ(drive.root.substr(1), ":\\");
    }
    EXPECT_TRUE(std::any_of(drives.begin(), drives.end(), [&](const platform::DriveInfo& d) {
        return syntax.Contains(d.root, folder_.Path());
    }));
#else
    EXPECT_EQ(drives.front().root, "/");
#endif
}

// Windows keeps a current folder per drive: choosing the drive of the working directory opens
// that folder, another drive a folder of its own. Elsewhere a drive opens at its root.
TEST_F(FileBrowserTest, ADriveOpensAtItsCurrentFolder) {
    folder_.MakeFolder("sub");
    browser_->SetWorkingDirectory(folder_.Path("sub"));
    [[maybe_unused]] const platform::PathSyntax& syntax = browser_->Syntax();
    for (const platform::DriveInfo& drive : browser_->Drives()) {
        SCOPED_TRACE(drive.root);
        const std::string opened = browser_->DriveFolder(drive.root);
#ifdef _WIN32
        if (syntax.Contains(drive.root, folder_.Path())) {
            EXPECT_EQ(opened, folder_.Path("sub"));
            continue;
        }
        EXPECT_TRUE(syntax.Contains(drive.root, opened)) << opened;
#else
        EXPECT_EQ(opened, drive.root);
#endif
    }
}

}  // namespace
