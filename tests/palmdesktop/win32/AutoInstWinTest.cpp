// The Palm Desktop user directory and its install queue on Windows: TUserData reads and writes
// the real registry below HKEY_CURRENT_USER and works through the Windows file services.
//
// These tests create and delete Palm Desktop's own keys ("Software\U.S. Robotics" and
// "Software\Palm Computing"), so they run only where neither exists (a throw-away Wine prefix,
// a machine without Palm Desktop) and never two at a time.
#include "palmdesktop/AutoInst.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/RunError.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinFiles.h"
#include "platform/win32/WinRegistry.h"
#include "support/RecordingMessageBox.h"

namespace palmdesktop {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testsupport::ShownBox;

constexpr const char* kUsRobotics = "Software\\U.S. Robotics";
constexpr const char* kPalmComputing = "Software\\Palm Computing";
constexpr const char* kPreferences = "Pilot Desktop\\Preferences";
constexpr const char* kCore = "Pilot Desktop\\Core";
constexpr const char* kHotSync = "Pilot Desktop\\HotSync Manager";

struct User {
    std::uint16_t id;
    std::string name;
    std::string directory;
};

// users.dat as Palm Desktop writes it: the count, 12 other bytes, then the entries, each but
// the last followed by other bytes ending in the marker 0x01 0x80.
std::vector<std::uint8_t> UsersDat(const std::vector<User>& users) {
    std::vector<std::uint8_t> bytes(13, 0);
    bytes[0] = static_cast<std::uint8_t>(users.size());
    for (std::size_t i = 0; i < users.size(); ++i) {
        const User& user = users[i];
        bytes.push_back(static_cast<std::uint8_t>(user.id));
        bytes.push_back(static_cast<std::uint8_t>(user.id >> 8));
        bytes.insert(bytes.end(), {0x00, 0x00});
        bytes.push_back(static_cast<std::uint8_t>(user.name.size()));
        bytes.insert(bytes.end(), user.name.begin(), user.name.end());
        bytes.push_back(static_cast<std::uint8_t>(user.directory.size()));
        bytes.insert(bytes.end(), user.directory.begin(), user.directory.end());
        bytes.push_back(0x00);
        if (i + 1 < users.size())
            bytes.insert(bytes.end(), {0x07, 0x01, 0x05, 0x01, 0x80});
    }
    return bytes;
}

std::vector<std::uint8_t> Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool KeyExists(const std::string& path) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

// A value as stored: its type and its bytes; type REG_NONE and no bytes when it is missing.
struct Stored {
    DWORD type = REG_NONE;
    std::vector<std::uint8_t> data;
};

Stored GetValue(const std::string& key, const std::string& name) {
    Stored stored;
    std::vector<std::uint8_t> buffer(1024);
    DWORD size = static_cast<DWORD>(buffer.size());
    if (::RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                       &stored.type, buffer.data(), &size) != ERROR_SUCCESS) {
        return {};
    }
    stored.data.assign(buffer.begin(), buffer.begin() + size);
    return stored;
}

class AutoInstWinTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (KeyExists(kUsRobotics) || KeyExists(kPalmComputing)) {
            GTEST_SKIP() << "Palm Desktop settings exist here; these tests would replace them";
        }
        owner_ = true;
        desktop_ = fs::temp_directory_path() / ("Palm " + std::to_string(std::random_device{}()));
        fs::create_directories(desktop_);
        logo_ = desktop_.parent_path() / ("logo " + std::to_string(std::random_device{}()));
        fs::create_directories(logo_);
        WriteBytes(logo_ / "logo.pdb", std::vector<std::uint8_t>(278, 0x5A));
    }
    void TearDown() override {
        if (!owner_)
            return;
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kUsRobotics);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kPalmComputing);
        std::error_code ignored;
        fs::remove_all(desktop_, ignored);
        fs::remove_all(logo_, ignored);
    }

    // The desktop folder as Palm Desktop stores it: a Windows path with a drive letter and "\".
    std::string DesktopPath() const { return desktop_.string(); }
    std::string LogoPath() const { return (logo_ / "logo.pdb").string(); }

    void SetString(const std::string& key, const std::string& name, const std::string& text) {
        HKEY handle = nullptr;
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                    nullptr, &handle, nullptr),
                  ERROR_SUCCESS);
        LONG result = ::RegSetValueExA(handle, name.c_str(), 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(text.c_str()),
                                       static_cast<DWORD>(text.size() + 1));
        ::RegCloseKey(handle);
        ASSERT_EQ(result, ERROR_SUCCESS);
    }

    void CreateKey(const std::string& key) {
        HKEY handle = nullptr;
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                    nullptr, &handle, nullptr),
                  ERROR_SUCCESS);
        ::RegCloseKey(handle);
    }

    // A complete Palm Desktop installation below `root`: Anna (ID 3, folder AnnaS) and Ben
    // (ID 7, folder BenS), Ben the last user, both user folders present.
    void InstallPalmDesktop(const std::string& root) {
        SetString(root + "\\" + kPreferences, "LastUserName", "Ben");
        SetString(root + "\\" + kCore, "Path", DesktopPath());
        CreateKey(root + "\\" + kHotSync);
        WriteBytes(desktop_ / "users.dat", UsersDat({{3, "Anna", "AnnaS"}, {7, "Ben", "BenS"}}));
        fs::create_directory(desktop_ / "AnnaS");
        fs::create_directory(desktop_ / "BenS");
    }

    TUserData MakeUsers() { return TUserData({registry_, files_, messages_}); }

    bool owner_ = false;
    fs::path desktop_;
    fs::path logo_;
    platform::WinRegistry registry_;
    platform::WinFiles files_;
    testsupport::RecordingMessageBox messages_;
};

TEST_F(AutoInstWinTest, ReadsTheUsersAndQueuesIntoTheUsersInstallFolder) {
    InstallPalmDesktop(kUsRobotics);
    TUserData users = MakeUsers();
    EXPECT_EQ(users.GetPath(), DesktopPath());
    ASSERT_EQ(users.GetUserCount(), 2);
    EXPECT_EQ(users.GetUserName(0), "Anna");
    EXPECT_EQ(users.GetUserID(1), 7);
    EXPECT_EQ(users.GetUserDirectory(1), "BenS");
    EXPECT_EQ(users.GetLastUserIndex(), 1);

    EXPECT_TRUE(users.InstallFile(1, LogoPath()));
    EXPECT_EQ(Slurp(desktop_ / "BenS" / "Install" / "logo.pdb"), Slurp(LogoPath()));
    EXPECT_TRUE(fs::exists(LogoPath()));  // the caller keeps its own file
    Stored flag = GetValue(std::string(kUsRobotics) + "\\" + kHotSync, "Install7");
    EXPECT_EQ(flag.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_THAT(flag.data, ElementsAre(1, 0, 0, 0));
    EXPECT_EQ(GetValue(std::string(kUsRobotics) + "\\" + kHotSync, "Install3").type,
              static_cast<DWORD>(REG_NONE));
    EXPECT_FALSE(fs::exists(desktop_ / "AnnaS" / "Install"));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(AutoInstWinTest, QueuingTwiceReplacesTheCopyAndRaisesTheFlagAgain) {
    InstallPalmDesktop(kUsRobotics);
    TUserData users = MakeUsers();
    ASSERT_TRUE(users.InstallFile(0, LogoPath()));
    WriteBytes(LogoPath(), {1, 2, 3});
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, (std::string(kUsRobotics) + "\\" + kHotSync).c_str(),
                         "Install3");
    EXPECT_TRUE(users.InstallFile(0, LogoPath()));
    EXPECT_THAT(Slurp(desktop_ / "AnnaS" / "Install" / "logo.pdb"), ElementsAre(1, 2, 3));
    std::vector<std::string> installed;
    for (auto& entry : fs::directory_iterator(desktop_ / "AnnaS" / "Install"))
        installed.push_back(entry.path().filename().string());
    EXPECT_THAT(installed, ElementsAre("logo.pdb"));  // no temporary copy left beside it
    EXPECT_THAT(GetValue(std::string(kUsRobotics) + "\\" + kHotSync, "Install3").data,
                ElementsAre(1, 0, 0, 0));
}

TEST_F(AutoInstWinTest, FallsBackToThePalmComputingRoot) {
    InstallPalmDesktop(kPalmComputing);
    TUserData users = MakeUsers();
    ASSERT_EQ(users.GetUserCount(), 2);
    EXPECT_EQ(users.GetLastUserIndex(), 1);
    EXPECT_TRUE(users.InstallFile(1, LogoPath()));
    EXPECT_TRUE(fs::exists(desktop_ / "BenS" / "Install" / "logo.pdb"));
    EXPECT_THAT(GetValue(std::string(kPalmComputing) + "\\" + kHotSync, "Install7").data,
                ElementsAre(1, 0, 0, 0));
    EXPECT_FALSE(KeyExists(kUsRobotics));
    EXPECT_TRUE(messages_.shown.empty());
}

// The first root that opens serves every read: an empty "U.S. Robotics" key hides a complete
// installation under "Palm Computing".
TEST_F(AutoInstWinTest, TheFirstRootThatOpensServesEveryRead) {
    InstallPalmDesktop(kPalmComputing);
    CreateKey(kUsRobotics);
    TUserData users = MakeUsers();
    EXPECT_EQ(users.GetPath(), "");
    EXPECT_EQ(users.GetUserCount(), 0);
    EXPECT_FALSE(users.InstallFile(0, LogoPath()));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(AutoInstWinTest, NoPalmDesktopKeysShowTheNotInstalledBox) {
    TUserData users = MakeUsers();
    EXPECT_THAT(messages_.shown,
                ElementsAre(ShownBox{"The PalmPilot Desktop software is not correctly installed.",
                                     "Pictomill", 0x10}));
    EXPECT_EQ(users.GetPath(), "");
    EXPECT_EQ(users.GetUserCount(), 0);
    EXPECT_FALSE(users.InstallFile(0, LogoPath()));
    EXPECT_EQ(messages_.shown.size(), 1u);  // no users: InstallFile stops before the registry
}

// Palm Desktop removed after the directory was read: the copy is made, then the install queue
// shows its own box and gives false; the copy stays.
TEST_F(AutoInstWinTest, KeysRemovedBeforeQueuingShowTheQueuesBox) {
    InstallPalmDesktop(kUsRobotics);
    TUserData users = MakeUsers();
    ASSERT_EQ(::RegDeleteTreeA(HKEY_CURRENT_USER, kUsRobotics), ERROR_SUCCESS);
    EXPECT_FALSE(users.InstallFile(1, LogoPath()));
    EXPECT_THAT(messages_.shown,
                ElementsAre(ShownBox{"The Pilot DeskTop Software is not Correctly Installed",
                                     "Pictomill", 0x10}));
    EXPECT_TRUE(fs::exists(desktop_ / "BenS" / "Install" / "logo.pdb"));
    EXPECT_FALSE(KeyExists(kUsRobotics));
}

TEST_F(AutoInstWinTest, WithoutTheHotSyncKeyTheCopyStaysAndNoFlagIsWritten) {
    InstallPalmDesktop(kUsRobotics);
    ASSERT_EQ(
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string(kUsRobotics) + "\\" + kHotSync).c_str()),
        ERROR_SUCCESS);
    TUserData users = MakeUsers();
    EXPECT_FALSE(users.InstallFile(1, LogoPath()));
    EXPECT_TRUE(fs::exists(desktop_ / "BenS" / "Install" / "logo.pdb"));
    EXPECT_FALSE(KeyExists(std::string(kUsRobotics) + "\\" + kHotSync));
    EXPECT_TRUE(messages_.shown.empty());
}

// No entry selected: an empty folder name, refused rather than queued into the desktop
// folder's own Install folder.
TEST_F(AutoInstWinTest, IndexMinusOneIsRefused) {
    InstallPalmDesktop(kUsRobotics);
    TUserData users = MakeUsers();
    EXPECT_FALSE(users.InstallFile(-1, LogoPath()));
    EXPECT_FALSE(fs::exists(desktop_ / "Install"));
    EXPECT_EQ(GetValue(std::string(kUsRobotics) + "\\" + kHotSync, "Install0").type,
              static_cast<DWORD>(REG_NONE));
}

TEST_F(AutoInstWinTest, AMissingUserFolderFailsWithoutAFlag) {
    InstallPalmDesktop(kUsRobotics);
    fs::remove(desktop_ / "BenS");
    TUserData users = MakeUsers();
    EXPECT_FALSE(users.InstallFile(1, LogoPath()));
    EXPECT_FALSE(fs::exists(desktop_ / "BenS"));
    EXPECT_EQ(GetValue(std::string(kUsRobotics) + "\\" + kHotSync, "Install7").type,
              static_cast<DWORD>(REG_NONE));
}

// users.dat is opened for reading and writing, sharing both: Palm Desktop holding it the same
// way does not stop the reading, holding it without sharing writes does.
TEST_F(AutoInstWinTest, UsersDatHeldByPalmDesktop) {
    InstallPalmDesktop(kUsRobotics);
    std::string usersDat = (desktop_ / "users.dat").string();
    {
        HANDLE shared = ::CreateFileA(usersDat.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(shared, INVALID_HANDLE_VALUE);
        EXPECT_EQ(MakeUsers().GetUserCount(), 2);
        ::CloseHandle(shared);
    }
    HANDLE exclusive = ::CreateFileA(usersDat.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
    EXPECT_THAT([&] { MakeUsers(); }, ::testing::ThrowsMessage<platform::InOutError>(
                                          ::testing::StrEq("Accès au fichier refusé")));
    ::CloseHandle(exclusive);
}

}  // namespace
}  // namespace palmdesktop
