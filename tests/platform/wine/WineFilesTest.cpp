/*
 * Checks how Windows paths are turned into host paths inside a Wine prefix, and how folders and
 * files are made there. HostPath goes through the links in dosdevices, matches names whatever
 * their case and returns an empty string for a path it cannot resolve. CreateFolder takes a
 * Windows path and answers true or false, whereas WriteFile takes a host path and throws when it
 * fails. Each test starts from a fresh temporary prefix with a small Palm folder.
 */
#include "platform/wine/WineFiles.h"

#include "platform/RunError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/AnsiCodePage.h"
#include "platform/RunError.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/TempWinePrefix.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testing_support::ReadFileText;
using testing_support::WriteFileBytes;

// Only a view of the text's bytes, zero bytes included; the string must outlive it.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Sorted because a directory is listed in no particular order. Everything in the folder is named,
// so a temporary file left behind shows up in the comparison.
std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class WineFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(prefix_.DriveC() + "/Program Files/Palm/BenS");
        fs::create_directories(prefix_.DriveC() + "/R\xc3\xa9sum\xc3\xa9");  // UTF-8 "Résumé"
        // The link's target does not exist, yet paths on D: are expected to resolve: the link
        // alone makes the drive.
        fs::create_directory_symlink("/nonexistent/d", prefix_.Path() + "/dosdevices/d:");
        WriteFileBytes(prefix_.DriveC() + "/Program Files/Palm/users.dat", "x");
    }

    // The expected paths keep the "c:" link in them and are compared as text, so a result that
    // went straight to drive_c would not match.
    std::string C(const std::string& rest) const {
        return prefix_.Path() + "/dosdevices/c:" + rest;
    }

    // Must stay above files_: members are initialized in this order, and files_ needs the prefix's
    // path.
    testing_support::TempWinePrefix prefix_;
    WineFiles files_{prefix_.Path()};
};

TEST_F(WineFilesTest, WindowsPathsLeadThroughTheDriveLinks) {
    struct Case {
        const char* name;
        std::string windows;
        std::string host;
    };
    // An empty host path means that the path is refused. Parts that exist take the spelling on
    // disk, and from the first missing part on the rest is kept as written: "bens" below "Nowhere"
    // does not become "BenS". The ".." removes "x" although there is no such folder.
    const Case cases[] = {
        {"folder", "C:\\Program Files\\Palm", C("/Program Files/Palm")},
        {"any case", "c:\\PROGRAM FILES\\palm\\USERS.DAT", C("/Program Files/Palm/users.dat")},
        {"missing part kept as written", "C:\\Program Files\\Palm\\BenS\\Install\\A.pdb",
         C("/Program Files/Palm/BenS/Install/A.pdb")},
        {"nothing matched below a missing part", "C:\\program files\\Nowhere\\bens",
         C("/Program Files/Nowhere/bens")},
        {"doubled separators", "C:\\Program Files\\Palm\\\\Install",
         C("/Program Files/Palm/Install")},
        {"forward slashes", "C:/Program Files/Palm/", C("/Program Files/Palm")},
        {"dot and dot-dot", "C:\\Program Files\\x\\..\\Palm\\.\\BenS",
         C("/Program Files/Palm/BenS")},
        {"never above the drive's root", "C:\\..\\..\\Program Files", C("/Program Files")},
        {"drive root", "C:\\", C("")},
        {"without a drive: drive C:", "\\Program Files\\palm", C("/Program Files/Palm")},
        {"without a drive or root: drive C:", "Program Files\\palm", C("/Program Files/Palm")},
        {"a host-looking path is a Windows path on C:", "/tmp/x", C("/tmp/x")},
        {"trailing dots and spaces dropped", "C:\\Program Files. \\Palm.\\BenS . .",
         C("/Program Files/Palm/BenS")},
        {"a component of dots and spaces is dropped", "C:\\Program Files\\...\\ .\\Palm",
         C("/Program Files/Palm")},
        {"other drive", "D:\\Palm", prefix_.Path() + "/dosdevices/d:/Palm"},
        {"Windows-1252 letters, any case", "C:\\R\xc9SUM\xc9", C("/R\xc3\xa9sum\xc3\xa9")},
        // What Wine could not resolve.
        {"empty", "", ""},
        {"drive without a link", "E:\\Palm", ""},
        {"UNC path", "\\\\server\\share\\Palm", ""},
        {"device path", "\\\\?\\C:\\Program Files", ""},
        {"forward-slash UNC path", "//server/share", ""},
        {"colon past the drive", "C:\\Palm:stream", ""},
        {"wildcard", "C:\\Pa*", ""},
        {"control character", "C:\\Pa\tlm", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files_.HostPath(c.windows), c.host);
    }
    // The text comparisons do not show that the path leads anywhere; this one follows the link to
    // the real folder.
    EXPECT_TRUE(fs::equivalent(files_.HostPath("c:\\program files\\PALM\\bens"),
                               prefix_.DriveC() + "/Program Files/Palm/BenS"));
}

// Folder names are decoded in the prefix's code page before the path is taken apart: the
// second byte of a Japanese character can be a backslash's ("\x83\x5C" is "ソ") or a "|"'s.
TEST_F(WineFilesTest, PathsAreDecodedInThePrefixsCodePage) {
    struct Case {
        const char* name;
        unsigned codePage;
        std::string windows;
        std::string host;
    };
    // The first path has three 5C bytes, but only the first and the last are separators; the
    // middle one is the second half of a character. Taken apart before decoding, the path would
    // have a folder too many.
    const Case cases[] = {
        {"Japanese, a backslash as second byte", 932, "C:\\\x83\x5C\x83\x74\x83\x67\\\x8E\x52",
         C("/\u30BD\u30D5\u30C8/\u5C71")},
        {"Japanese, a bar as second byte", 932, "C:\\\x83\x7C", C("/\u30DD")},
        {"Greek", 1253, "C:\\\xC3\xE9\xFE\xF1\xE3\xEF\xF2",
         C("/\u0393\u03B9\u03CE\u03C1\u03B3\u03BF\u03C2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseAnsiCodePage(c.codePage);
        const std::string host = files_.HostPath(c.windows);
        // The code page is not set on files_ but for the program as a whole, so it is put back
        // before the result is compared and the next case or test runs.
        UseAnsiCodePage(kWesternCodePage);
        EXPECT_EQ(host, c.host);
    }
}

TEST_F(WineFilesTest, CreateFolderMakesOneLevelOnly) {
    EXPECT_TRUE(files_.CreateFolder("C:\\Program Files\\Palm\\BenS\\Install"));
    EXPECT_TRUE(fs::is_directory(prefix_.DriveC() + "/Program Files/Palm/BenS/Install"));
    // Windows names do not differ by case, so the folder just made is found again, and no second
    // one is made next to it.
    EXPECT_FALSE(files_.CreateFolder("C:\\Program Files\\Palm\\BENS\\install"));  // exists
    // The missing parent is not created along the way, which the next check confirms.
    EXPECT_FALSE(files_.CreateFolder("C:\\Program Files\\Palm\\AnnaS\\Install"));
    EXPECT_FALSE(fs::exists(prefix_.DriveC() + "/Program Files/Palm/AnnaS"));
}

TEST_F(WineFilesTest, WriteReplacesTheTargetAndLeavesNoTemporaryFile) {
    const std::string folder = prefix_.DriveC() + "/Program Files/Palm/BenS";
    // The length is given because the text would otherwise end at the zero byte.
    const std::string bytes("new\0data", 8);
    // At 20 bytes longer than the new 8, so that a tail of the old contents would show if the file
    // were only written over.
    WriteFileBytes(folder + "/logo.pdb", "old contents, longer");

    EXPECT_NO_THROW(files_.WriteFile(folder + "/logo.pdb", AsBytes(bytes)));
    EXPECT_EQ(ReadFileText(folder + "/logo.pdb"), bytes);
    EXPECT_THAT(FolderNames(folder), ElementsAre("logo.pdb"));
}

TEST_F(WineFilesTest, FailedWritesLeaveNoPartialFile) {
    const std::string folder = prefix_.DriveC() + "/Program Files/Palm/BenS";
    // More than the limit of 100 bytes set below, so that write is cut off partway.
    const std::string bytes(300, 'L');
    WriteFileBytes(folder + "/kept.pdb", "kept");

    EXPECT_THROW(files_.WriteFile(folder + "/Install/a.pdb", AsBytes(bytes)),
                 RunError);  // no such folder
    fs::create_directory(folder + "/taken.pdb");
    EXPECT_THROW(files_.WriteFile(folder + "/taken.pdb", AsBytes(bytes)),
                 RunError);  // a folder has it

    // A file size limit makes the write stop short, as a full disk does, and says so.
    {
        // Held in a block of its own so that the limit is lifted before the folder is looked at.
        const testing_support::ScopedFileSizeLimit limit(100);
        EXPECT_THAT([&] { files_.WriteFile(folder + "/kept.pdb", AsBytes(bytes)); },
                    ::testing::ThrowsMessage<InOutError>(
                        ::testing::StrEq(InOutMessage(io_code::kDiskFull))));
    }

    // The old contents survive the write that was cut off, and the listing shows neither a
    // temporary file nor the "Install" folder the first write lacked.
    EXPECT_EQ(ReadFileText(folder + "/kept.pdb"), "kept");
    EXPECT_THAT(FolderNames(folder), ElementsAre("kept.pdb", "taken.pdb"));
}

}  // namespace
}  // namespace platform
