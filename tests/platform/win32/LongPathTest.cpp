// Paths longer than MAX_PATH: the files of such a folder are written, replaced and
// read like any other, and a path longer than the system takes at all is an error, never a
// crash or a file left behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/ByteFile.h"
#include "platform/FsPath.h"
#include "platform/RunError.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinFiles.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// The names in a folder, through the wide calls in the long form (the C++ library's folder
// listing does not take that form).
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry{};
    HANDLE search = ::FindFirstFileW((ToFsPath(folder).native() + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return {"(cannot list " + folder + ")"};
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(FromFsPath(fs::path(name)));
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return names;
}

class LongPathTest : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        // Six folders of 50 characters: over 300 in all, as a deep folder tree has them.
        longFolder_ = folder_->Path();
        for (int i = 0; i < 6; ++i) {
            longFolder_ += "\\" + std::string(49, static_cast<char>('a' + i)) + "\u00E9";
            ASSERT_TRUE(::CreateDirectoryW((L"\\\\?\\" + ToPlain(longFolder_)).c_str(), nullptr))
                << ::GetLastError();
        }
        ASSERT_GT(longFolder_.size(), static_cast<std::size_t>(MAX_PATH));
    }

    static std::wstring ToPlain(const std::string& path) {
        std::wstring wide(path.size(), L'\0');
        wide.resize(static_cast<std::size_t>(
            ::MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()),
                                  wide.data(), static_cast<int>(wide.size()))));
        return wide;
    }

    std::string longFolder_;
};

TEST_F(LongPathTest, TheLongFormReachesTheSystemAndNeverTheProgram) {
    const fs::path path = ToFsPath(longFolder_ + "\\x.pdb");
    EXPECT_THAT(path.native(), StartsWith(L"\\\\?\\"));
    EXPECT_EQ(FromFsPath(path), longFolder_ + "\\x.pdb");
    // Short paths stay as they are given, relative ones too.
    EXPECT_EQ(ToFsPath("C:\\Palm\\x.pdb").native(), L"C:\\Palm\\x.pdb");
    EXPECT_EQ(ToFsPath("x.pdb").native(), L"x.pdb");
    EXPECT_EQ(FromFsPath(fs::path(L"\\\\?\\UNC\\server\\share\\x")), "\\\\server\\share\\x");
    // Beyond what the system takes: no path, which every call refuses.
    EXPECT_EQ(ToFsPath("C:\\" + std::string(40000, 'a')).native(), L"");
}

// A database written where one exists goes through a temporary file in the same folder.
TEST_F(LongPathTest, AFileIsWrittenAndReplacedInALongFolder) {
    const std::string path = longFolder_ + "\\x.pdb";
    WriteWholeFile(path, std::vector<std::uint8_t>{1, 2, 3});
    WriteWholeFile(path, std::vector<std::uint8_t>{4, 5});
    EXPECT_THAT(NamesIn(longFolder_), ElementsAre("x.pdb"));
    InputFile file(path);
    std::vector<std::uint8_t> bytes(8);
    bytes.resize(file.Read(bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{4, 5}));
}

TEST_F(LongPathTest, TheInstallTargetWritesIntoALongFolder) {
    WinFiles files;
    ASSERT_NO_THROW(files.WriteFile(longFolder_ + "\\logo.pdb", std::vector<std::uint8_t>{1, 2}));
    ASSERT_NO_THROW(files.WriteFile(longFolder_ + "\\logo.pdb",  // over the first one
                                    std::vector<std::uint8_t>{7, 8, 9}));
    EXPECT_THAT(NamesIn(longFolder_), ElementsAre("logo.pdb"));
    InputFile written(longFolder_ + "\\logo.pdb");
    std::vector<std::uint8_t> bytes(8);
    bytes.resize(written.Read(bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{7, 8, 9}));
}

// Beyond the 32767 characters of the long form nothing takes the path.
TEST_F(LongPathTest, APathNoCallTakesIsAnError) {
    std::string tooLong = longFolder_;
    while (tooLong.size() < 33000)
        tooLong += "\\" + std::string(200, 'z');
    EXPECT_THROW(WriteWholeFile(tooLong + "\\x.pdb", std::vector<std::uint8_t>{1}), RunError);
    EXPECT_THROW(InputFile{tooLong + "\\x.nol"}, FileOpenError);
    WinFiles files;
    EXPECT_THROW(files.WriteFile(tooLong + "\\logo.pdb", std::vector<std::uint8_t>{1}), RunError);
    EXPECT_THAT(NamesIn(longFolder_), ElementsAre());
}

}  // namespace
}  // namespace platform
