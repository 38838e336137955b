#include "platform/FsPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/win32/WinApi.h"

namespace platform {
namespace {

// The program's paths are UTF-8 on Windows too: every name converts both ways whole, also one
// that the ANSI code page cannot spell.
TEST(FsPathTest, ConvertsUtf8BothWays) {
    const std::string utf8 = "C:\\Palm\\caf\u00E9\\\u20AC 5 \u65E5\u03A9.nol";
    const std::filesystem::path path = ToFsPath(utf8);
    EXPECT_EQ(path.native(), L"C:\\Palm\\caf\u00E9\\\u20AC 5 \u65E5\u03A9.nol");
    EXPECT_EQ(FromFsPath(path), utf8);
    EXPECT_EQ(FromFsPath(path.filename()), "\u20AC 5 \u65E5\u03A9.nol");
    EXPECT_EQ(FromFsPath(ToFsPath("")), "");
}

// A file made through the converted path is the file the wide functions see under that name.
TEST(FsPathTest, NamesTheFileTheWideFunctionsNameAlike) {
    const std::wstring folder = std::filesystem::temp_directory_path().native() +
                                L"brivelink-\u03A9-" + std::to_wstring(std::random_device{}());
    if (!::CreateDirectoryW(folder.c_str(), nullptr)) {
        // Wine run in the C locale has no Unix spelling for such names.
        GTEST_SKIP() << "this system stores no file name outside ASCII";
    }
    const std::wstring file = folder + L"\\\u65E5.nol";
    std::ofstream(ToFsPath(FromFsPath(std::filesystem::path(file)))) << "x";
    EXPECT_NE(::GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
    std::filesystem::remove_all(ToFsPath(FromFsPath(std::filesystem::path(folder))));
    EXPECT_EQ(::GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace platform
