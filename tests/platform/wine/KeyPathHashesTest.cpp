#include "platform/wine/KeyPathHashes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace platform {
namespace {

// A key line's path as written: each "\" doubled, closed by "]" and what follows it there.
std::string Written(std::string_view path) {
    std::string written;
    for (char c : path) {
        written.push_back(c);
        if (c == '\\')
            written.push_back('\\');
    }
    return written + "] 1700000000";
}

std::u16string Utf16(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// A path written plainly hashes as its decoded form does, in any case, whatever the lengths of
// its components: separators, the end and the second separator fall at every place within and
// at the edges of the eight-byte words the written form is read in.
TEST(KeyPathHashesTest, PlainKeyLinesHashAsTheirDecodedPaths) {
    for (std::size_t first = 1; first <= 10; ++first) {
        for (std::size_t second = 1; second <= 10; ++second) {
            for (std::size_t third = 0; third <= 10; ++third) {
                std::string path = std::string(first, 'a') + "\\" + std::string(second, 'B');
                const KeyPathHashes top = HashKeyPath(Utf16(path));
                if (third > 0)
                    path += "\\" + std::string(third, 'c');
                SCOPED_TRACE(path);
                std::string upper = path;
                for (char& c : upper)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

                const KeyPathHashes decoded = HashKeyPath(Utf16(upper));
                const std::optional<KeyPathHashes> written = HashPlainKeyPath(Written(path));
                ASSERT_TRUE(written.has_value());
                EXPECT_EQ(written->path, decoded.path);
                EXPECT_EQ(written->top, decoded.top);
                // The key shares its top hash with its first two components.
                EXPECT_EQ(decoded.top, top.path);
            }
        }
    }
}

TEST(KeyPathHashesTest, DifferentPathsHashApart) {
    const char* paths[] = {"Software",
                           "Software\\Palm",
                           "Software\\Palm\\A",
                           "Software\\Palm\\B",
                           "Software\\PalmA",
                           "Softwar\\ePalm",
                           "Software\\Palm\\",
                           "Software\\\\Palm",
                           "",
                           "Software\\Palm Desktop\\Core",
                           "Software\\Palm Desktop\\Cor"};
    for (const char* a : paths) {
        for (const char* b : paths) {
            if (std::string_view(a) != b) {
                EXPECT_NE(HashKeyPath(Utf16(a)).path, HashKeyPath(Utf16(b)).path) << a << " " << b;
            }
        }
    }
}

// What is not plain is left to be decoded; a plain path stops at its first "]".
TEST(KeyPathHashesTest, OnlyPlainPathsAreHashedAsWritten) {
    struct Case {
        const char* name;
        std::string_view written;
        std::optional<std::u16string_view> path;
    };
    const Case cases[] = {
        {"plain", "Software\\\\Palm] 1", u"software\\palm"},
        {"empty", "] 1", u""},
        {"a bracket after the end", "A\\\\B]] 1", u"A\\B"},
        {"long", "Software\\\\U.S. Robotics\\\\Pilot Desktop\\\\HotSync Manager] 1",
         u"SOFTWARE\\U.S. ROBOTICS\\PILOT DESKTOP\\HOTSYNC MANAGER"},
        {"a hex escape", "Soft\\x41] 1", std::nullopt},
        {"an escaped bracket", "A\\]B] 1", std::nullopt},
        {"a lone backslash at the end", "Software\\", std::nullopt},
        {"UTF-8", "Caf\xc3\xa9\\\\Palm] 1", std::nullopt},
        {"no end", "Software\\\\Palm", std::nullopt},
        {"no end after eight bytes", "Software", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<KeyPathHashes> written = HashPlainKeyPath(c.written);
        ASSERT_EQ(written.has_value(), c.path.has_value());
        if (c.path) {
            EXPECT_EQ(written->path, HashKeyPath(*c.path).path);
            EXPECT_EQ(written->top, HashKeyPath(*c.path).top);
        }
    }
}

// Every printable ASCII character a plain key line may hold: written plainly it hashes as
// decoded, and it hashes together with the character of the other case (32 apart) exactly
// when both are letters: "@" and "`", "[" and "{" stay apart, as A/a and Z/z go together.
TEST(KeyPathHashesTest, AsciiFoldsOnlyItsLetters) {
    for (char c = ' '; c <= '~'; ++c) {
        if (c == ']' || c == '\\')
            continue;  // the end of a path and its escape
        const std::string path = std::string("Key") + c + "\\Sub";
        SCOPED_TRACE(path);
        const std::optional<KeyPathHashes> written = HashPlainKeyPath(Written(path));
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->path, HashKeyPath(Utf16(path)).path);
        EXPECT_EQ(written->top, HashKeyPath(Utf16(path)).top);

        const char other = static_cast<char>(c ^ 0x20);
        if (other < ' ' || other > '~' || other == ']' || other == '\\')
            continue;
        const bool letters = std::isalpha(static_cast<unsigned char>(c)) != 0;
        const std::string otherPath = std::string("Key") + other + "\\Sub";
        EXPECT_EQ(HashKeyPath(Utf16(path)).path == HashKeyPath(Utf16(otherPath)).path, letters)
            << otherPath;
        const std::optional<KeyPathHashes> otherWritten = HashPlainKeyPath(Written(otherPath));
        ASSERT_TRUE(otherWritten.has_value());
        EXPECT_EQ(written->path == otherWritten->path, letters) << otherPath;
    }
}

// Characters above 127 hash by their folded case, each apart from the others.
TEST(KeyPathHashesTest, OtherCharactersHashByTheirFoldedCase) {
    EXPECT_EQ(HashKeyPath(u"Caf\u00e9\\Palm").path, HashKeyPath(u"CAF\u00c9\\palm").path);
    EXPECT_NE(HashKeyPath(u"Caf\u00e9").path, HashKeyPath(u"Cafe").path);
    EXPECT_NE(HashKeyPath(u"Caf\u00e9").path, HashKeyPath(u"Caf\u00e8").path);
    EXPECT_EQ(HashKeyPath(u"\u00c9t\u00e9\\Palm\\Core").top,
              HashKeyPath(u"\u00e9T\u00c9\\PALM").path);
}

}  // namespace
}  // namespace platform
