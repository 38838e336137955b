#include "platform/FilePattern.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/FsPath.h"

namespace platform {
namespace {

using FilePatternTest = ScratchFolderTest;

// Patterns are matched by the file system's rules, case ignored, folders left out, in name
// order whatever order the folder lists them in, each match written with the pattern's own
// folder part; an argument that is no pattern is the one file it names, there or not.
TEST_F(FilePatternTest, MatchesTheLastComponentAgainstItsFolder) {
    const std::string root = folder_->Path() + "\\";
    std::filesystem::create_directories(ToFsPath(root + "d.ngg"));
    std::filesystem::create_directories(ToFsPath(root + "sub"));
    for (const char* name : {"c.nol", "B.NGG", "caf\u00E9.ngg", "a.ngg", "ab.nol", "sub\\e.ngg"})
        std::ofstream(ToFsPath(root + name)) << "x";

    struct Case {
        const char* name;
        std::string argument;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"a star, case ignored, the folder d.ngg left out",
         root + "*.ngg",
         {root + "a.ngg", root + "B.NGG", root + "caf\u00E9.ngg"}},
        {"a question mark stands for one character", root + "?.nol", {root + "c.nol"}},
        {"the pattern's case does not matter", root + "A*.NOL", {root + "ab.nol"}},
        {"the folder part as written, with a slash", root + "sub/*", {root + "sub/e.ngg"}},
        {"the folder part with a backslash", root + "sub\\e.ng?", {root + "sub\\e.ngg"}},
        {"no match", root + "*.xyz", {}},
        {"a folder that does not exist", root + "none\\*.ngg", {}},
        {"a wildcard in a folder part is not a pattern", root + "s*\\e.ngg", {root + "s*\\e.ngg"}},
        {"no wildcard: the file itself", root + "a.ngg", {root + "a.ngg"}},
        {"no wildcard: a missing file is still named", root + "gone.ngg", {root + "gone.ngg"}},
        {"the long-path prefix's own question mark",
         "\\\\?\\" + root + "a.ngg",
         {"\\\\?\\" + root + "a.ngg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilesMatching(c.argument), c.files);
    }
}

}  // namespace
}  // namespace platform
