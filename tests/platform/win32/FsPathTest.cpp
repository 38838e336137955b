#include "platform/FsPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/win32/WinApi.h"

namespace platform {
namespace {

constexpr UINT kWindows1252 = 1252;

// The program's strings are ANSI text: with the Western code page, 0xE9 is "é" and 0x80 "€".
TEST(FsPathTest, ConvertsThroughTheAnsiCodePage) {
    if (::GetACP() != kWindows1252)
        GTEST_SKIP() << "the ANSI code page here is " << ::GetACP() << ", not 1252";
    const std::string ansi = "C:\\Palm\\caf\xE9\\\x80 5.nol";
    const std::filesystem::path path = ToFsPath(ansi);
    EXPECT_EQ(path.native(), L"C:\\Palm\\caf\u00E9\\\u20AC 5.nol");
    EXPECT_EQ(FromFsPath(path), ansi);
    EXPECT_EQ(FromFsPath(path.filename()), "\x80 5.nol");
    EXPECT_EQ(FromFsPath(std::filesystem::path(L"\u65E5.ngg")), "?.ngg");  // no ANSI form
    EXPECT_EQ(FromFsPath(ToFsPath("")), "");
}

// A file made through the converted path is the file the A functions see under the ANSI name.
TEST(FsPathTest, NamesTheFileTheSystemFunctionsNameAlike) {
    if (::GetACP() != kWindows1252)
        GTEST_SKIP() << "the ANSI code page here is " << ::GetACP() << ", not 1252";
    const std::string folder = FromFsPath(std::filesystem::temp_directory_path()) +
                               "brivelink-\xE9-" + std::to_string(std::random_device{}());
    if (!::CreateDirectoryA(folder.c_str(), nullptr)) {
        // Wine run in the C locale has no Unix spelling for such names.
        GTEST_SKIP() << "this system stores no file name with an accent";
    }
    const std::string file = folder + "\\caf\xE9.nol";
    std::ofstream(ToFsPath(file)) << "x";
    EXPECT_NE(::GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);
    std::filesystem::remove_all(ToFsPath(folder));
    EXPECT_EQ(::GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace platform
