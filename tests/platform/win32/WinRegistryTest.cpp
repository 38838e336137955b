#include "platform/win32/WinRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RegistryTestKey.h"
#include "platform/win32/WinApi.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

class WinRegistryTest : public ::testing::Test {
protected:
    std::unique_ptr<SettingsStore::Key> OpenTestKey() {
        return registry_.OpenCurrentUserKey(key_.path());
    }

    RegistryTestKey key_;
    WinRegistry registry_;
};

TEST_F(WinRegistryTest, MissingKeysDoNotOpen) {
    EXPECT_EQ(OpenTestKey(), nullptr);
    key_.SetString("Pilot Desktop\\Core", "Path", "C:\\Palm");
    auto root = OpenTestKey();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->OpenSubKey("Pilot Desktop\\Preferences"), nullptr);
    EXPECT_NE(root->OpenSubKey("Pilot Desktop"), nullptr);
}

TEST_F(WinRegistryTest, ReadsStringsThroughSubKeyPaths) {
    key_.SetString("Pilot Desktop\\Core", "Path", "C:\\Program Files\\Palm");
    auto core = OpenTestKey()->OpenSubKey("Pilot Desktop\\Core");
    ASSERT_NE(core, nullptr);
    EXPECT_THAT(core->ReadString("Path", 256), Optional(std::string("C:\\Program Files\\Palm")));
    EXPECT_EQ(core->ReadString("LastUserName", 32), std::nullopt);
}

// The buffer holds the terminator too: 31 characters fit into 32 bytes, 32 do not.
TEST_F(WinRegistryTest, StringsMustFitTheBufferWithTheirTerminator) {
    const std::string fits(31, 'A'), tooLong(32, 'B');
    key_.SetString("", "Fits", fits);
    key_.SetString("", "TooLong", tooLong);
    key_.SetString("", "Empty", "");
    auto key = OpenTestKey();
    EXPECT_THAT(key->ReadString("Fits", 32), Optional(fits));
    EXPECT_EQ(key->ReadString("TooLong", 32), std::nullopt);
    EXPECT_THAT(key->ReadString("TooLong", 33), Optional(tooLong));
    EXPECT_THAT(key->ReadString("Empty", 32), Optional(std::string()));
}

// The stored type is not checked: the value's bytes are the string, up to the first zero byte.
TEST_F(WinRegistryTest, ValuesOfOtherTypesAreReadAsTheirBytes) {
    key_.Set("", "Dword", REG_DWORD, {'A', 'B', 'C', 0});
    key_.Set("", "Binary", REG_BINARY, {'x', 'y', 0, 'z'});
    key_.Set("", "Unterminated", REG_BINARY, {'a', 'b', 'c', 'd'});
    auto key = OpenTestKey();
    EXPECT_THAT(key->ReadString("Dword", 32), Optional(std::string("ABC")));
    EXPECT_THAT(key->ReadString("Binary", 32), Optional(std::string("xy")));
    EXPECT_THAT(key->ReadString("Unterminated", 5), Optional(std::string("abcd")));
    EXPECT_EQ(key->ReadString("Unterminated", 4), std::nullopt);
}

TEST_F(WinRegistryTest, WritesDwordsLeastSignificantByteFirst) {
    key_.SetString("Pilot Desktop\\HotSync Manager", "Install3", "was a string");
    auto hotSync = OpenTestKey()->OpenSubKey("Pilot Desktop\\HotSync Manager");
    ASSERT_NE(hotSync, nullptr);
    EXPECT_NO_THROW(hotSync->WriteDword("Install3", 1));
    EXPECT_NO_THROW(hotSync->WriteDword("Install65535", 0x12345678));
    auto install3 = key_.Get("Pilot Desktop\\HotSync Manager", "Install3");
    EXPECT_EQ(install3.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_THAT(install3.data, ElementsAre(1, 0, 0, 0));
    auto large = key_.Get("Pilot Desktop\\HotSync Manager", "Install65535");
    EXPECT_EQ(large.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_THAT(large.data, ElementsAre(0x78, 0x56, 0x34, 0x12));
}

// A key stays usable after the key it was opened from is closed.
TEST_F(WinRegistryTest, SubKeysOutliveTheirParent) {
    key_.SetString("Pilot Desktop\\Preferences", "LastUserName", "Ben");
    std::unique_ptr<SettingsStore::Key> preferences;
    {
        auto root = OpenTestKey();
        preferences = root->OpenSubKey("Pilot Desktop\\Preferences");
    }
    ASSERT_NE(preferences, nullptr);
    EXPECT_THAT(preferences->ReadString("LastUserName", 32), Optional(std::string("Ben")));
}

}  // namespace
}  // namespace platform
