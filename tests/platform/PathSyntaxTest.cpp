// The path rules of POSIX and of Windows, both tested on every host: they are text only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "platform/PathSyntax.h"

namespace {

using platform::PathSyntax;
using ::testing::ElementsAre;

struct AbsoluteCase {
    const char* name;
    bool windows;
    const char* base;
    const char* text;
    const char* path;
};

// A row shows as its name in test output and in ctest's list.
void PrintTo(const AbsoluteCase& row, std::ostream* out) {
    *out << row.name;
}

class AbsolutePathTest : public ::testing::TestWithParam<AbsoluteCase> {};

TEST_P(AbsolutePathTest, CleansAgainstTheBase) {
    const AbsoluteCase& c = GetParam();
    const PathSyntax& syntax = c.windows ? PathSyntax::Windows() : PathSyntax::Posix();
    EXPECT_EQ(syntax.Absolute(c.base, c.text), c.path);
}

const AbsoluteCase kAbsoluteCases[] = {
    {"PosixRelative", false, "/home/ann", "docs/logos", "/home/ann/docs/logos"},
    {"PosixAbsolute", false, "/home/ann", "/tmp", "/tmp"},
    {"PosixDotsAndDoubledSeparators", false, "/home/ann", "a//./b/../c/", "/home/ann/a/c"},
    {"PosixAboveTheRootStaysAtTheRoot", false, "/home/ann", "../../../..", "/"},
    {"PosixBackslashIsAName", false, "/home", "a\\b", "/home/a\\b"},
    {"WindowsRelative", true, "C:\\Users\\Ann", "Logos\\New", "C:\\Users\\Ann\\Logos\\New"},
    {"WindowsForwardSlashes", true, "C:\\Users\\Ann", "Logos/New/", "C:\\Users\\Ann\\Logos\\New"},
    {"WindowsAbsoluteOtherDrive", true, "C:\\Users", "d:/Logos", "d:\\Logos"},
    {"WindowsRootOfTheBasesDrive", true, "D:\\Logos\\Old", "\\Palm", "D:\\Palm"},
    {"WindowsDriveRelativeSameDrive", true, "C:\\Logos", "c:New", "C:\\Logos\\New"},
    {"WindowsDriveRelativeOtherDrive", true, "C:\\Logos", "E:New", "E:\\New"},
    {"WindowsDriveAloneIsItsRoot", true, "C:\\Logos", "E:", "E:\\"},
    {"WindowsAboveTheRootStaysAtTheRoot", true, "C:\\a", "..\\..\\..", "C:\\"},
    {"WindowsShare", true, "C:\\", "\\\\server\\share\\Logos\\..\\New", "\\\\server\\share\\New"},
    {"WindowsAboveAShareStaysAtTheShare", true, "\\\\server\\share\\a", "..\\..",
     "\\\\server\\share\\"},
};

INSTANTIATE_TEST_SUITE_P(Table, AbsolutePathTest, ::testing::ValuesIn(kAbsoluteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PathSyntaxTest, SplitTypedKeepsTheRootsSeparator) {
    const PathSyntax& posix = PathSyntax::Posix();
    auto split = [](const PathSyntax& syntax, const char* base, const char* text) {
        const platform::TypedPath typed = syntax.SplitTyped(base, text);
        return std::vector<std::string>{typed.directory, typed.last};
    };
    EXPECT_THAT(split(posix, "/home", "a.nol"), ElementsAre("/home", "a.nol"));
    EXPECT_THAT(split(posix, "/home", "/a.nol"), ElementsAre("/", "a.nol"));
    EXPECT_THAT(split(posix, "/home", "docs/"), ElementsAre("/home/docs", ""));
    EXPECT_THAT(split(posix, "/home", "docs/*.nol"), ElementsAre("/home/docs", "*.nol"));
    const PathSyntax& windows = PathSyntax::Windows();
    EXPECT_THAT(split(windows, "C:\\Logos", "a.nol"), ElementsAre("C:\\Logos", "a.nol"));
    EXPECT_THAT(split(windows, "C:\\Logos", "D:\\a.nol"), ElementsAre("D:\\", "a.nol"));
    EXPECT_THAT(split(windows, "C:\\Logos", "D:a.nol"), ElementsAre("D:\\", "a.nol"));
    EXPECT_THAT(split(windows, "C:\\Logos", "\\a.nol"), ElementsAre("C:\\", "a.nol"));
    EXPECT_THAT(split(windows, "C:\\Logos", "sub/x\\*.bmp"),
                ElementsAre("C:\\Logos\\sub\\x", "*.bmp"));
}

TEST(PathSyntaxTest, ChainLastPartAndJoin) {
    const PathSyntax& posix = PathSyntax::Posix();
    EXPECT_THAT(posix.Chain("/a/b"), ElementsAre("/", "/a", "/a/b"));
    EXPECT_THAT(posix.Chain("/"), ElementsAre("/"));
    EXPECT_EQ(posix.LastPart("/a/b.nol"), "b.nol");
    EXPECT_EQ(posix.LastPart("c:b.nol"), "c:b.nol");
    EXPECT_EQ(posix.Join("/a", "b"), "/a/b");
    EXPECT_EQ(posix.Join("/", "b"), "/b");

    const PathSyntax& windows = PathSyntax::Windows();
    EXPECT_THAT(windows.Chain("C:\\a\\b"), ElementsAre("C:\\", "C:\\a", "C:\\a\\b"));
    EXPECT_THAT(windows.Chain("C:\\"), ElementsAre("C:\\"));
    EXPECT_THAT(windows.Chain("\\\\server\\share\\a"),
                ElementsAre("\\\\server\\share\\", "\\\\server\\share\\a"));
    EXPECT_EQ(windows.LastPart("C:\\a\\b.nol"), "b.nol");
    EXPECT_EQ(windows.LastPart("C:/a/b.nol"), "b.nol");
    EXPECT_EQ(windows.LastPart("C:b.nol"), "b.nol");
    EXPECT_EQ(windows.Join("C:\\", "b"), "C:\\b");
    EXPECT_EQ(windows.Join("C:\\a", "b"), "C:\\a\\b");
}

TEST(PathSyntaxTest, CaseRules) {
    const PathSyntax& posix = PathSyntax::Posix();
    const PathSyntax& windows = PathSyntax::Windows();
    // Names: exact on POSIX, any case on Windows.
    EXPECT_FALSE(posix.SameName("Logo.NOL", "logo.nol"));
    EXPECT_TRUE(posix.SameName("logo.nol", "logo.nol"));
    EXPECT_TRUE(windows.SameName("Logo.NOL", "logo.nol"));
    // Typed text in any case on both, Latin-1 letters included in each one's encoding.
    EXPECT_TRUE(posix.SameTextAnyCase("/TMP/CAF\xC3\x89.NOL", "/tmp/caf\xC3\xA9.nol"));
    EXPECT_FALSE(posix.SameTextAnyCase("caf\xC3\xA9", "cafe"));
    EXPECT_FALSE(posix.SameTextAnyCase("a", "ab"));
    EXPECT_FALSE(posix.SameTextAnyCase("\xC3", "\xE3"));   // stray bytes compare as they are
    EXPECT_FALSE(posix.SameTextAnyCase("\xC1\xA1", "a"));  // an overlong form is no letter
    EXPECT_FALSE(posix.SameTextAnyCase("a\\b", "a/b"));
    // Containment by the same rules, at part boundaries only.
    EXPECT_TRUE(posix.Contains("/", "/media/usb"));
    EXPECT_TRUE(posix.Contains("/media/usb", "/media/usb/a"));
    EXPECT_FALSE(posix.Contains("/media/usb", "/media/usb2"));
    EXPECT_FALSE(posix.Contains("/Media", "/media"));
    EXPECT_TRUE(windows.Contains("C:\\", "c:\\Logos"));
    EXPECT_FALSE(windows.Contains("D:\\", "C:\\Logos"));
}

}  // namespace

// Windows compares the names it holds as UTF-16, each unit in upper case: letters pair with
// their own capitals only, wherever their UTF-8 bytes happen to look alike in another code page.
TEST(PathSyntaxTest, WindowsNamesCompareAsTheFileSystemDoes) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"C:\\T\\CAF\u00C9 \u0160", "c:\\t\\caf\u00E9 \u0161", true},  // É é, Š š
        {"\u00CA", "\u00DA", false},  // Ê Ú: UTF-8 C3 8A and C3 9A, Š and š in Windows-1252
        {"\u00CC", "\u00DC", false},  // Ì Ü
        {"\u041E", "\u040E", false},  // О Ў: D0 9E and D0 8E
        {"\u00D7", "\u00F7", false},  // times and divide are no pair
        {"\u03A9MEGA\u0416", "\u03C9mega\u0436", true},  // Greek and Cyrillic letters fold
        {"stra\u00DFe", "STRASSE", false},               // one unit never matches two
        {"C:\\a/B", "c:/A\\b", true},                    // both separators are one
        {"a", "ab", false},
    };
    const PathSyntax& windows = PathSyntax::Windows();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(windows.SameTextAnyCase(c.a, c.b), c.same);
        EXPECT_EQ(windows.SameName(c.a, c.b), c.same);
    }
}
