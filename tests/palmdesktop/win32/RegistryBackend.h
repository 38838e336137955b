// TUserData's settings store and files on Windows: the registry below HKEY_CURRENT_USER and a
// desktop folder in the temporary folder. One of the backends the TUserData scenarios run
// against (TUserDataScenarios.cpp).
//
// It creates and deletes Palm Desktop's own keys ("Software\U.S. Robotics" and
// "Software\Palm Computing"), so it is usable only where neither exists (a throw-away Wine
// prefix, a machine without Palm Desktop), and no two tests on it run at the same time.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "palmdesktop/AutoInst.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinFiles.h"
#include "platform/win32/WinRegistry.h"
#include "support/LaterRegistryCalls.h"
#include "support/PalmDesktopData.h"
#include "support/RecordingMessageBox.h"

namespace palmdesktop {

class RegistryBackend {
public:
    static constexpr const char* kName = "Registry";

    RegistryBackend() {
        if (!Usable())
            return;
        owner_ = true;
        const std::string tag = std::to_string(std::random_device{}());
        desktop_ = std::filesystem::temp_directory_path() / ("Palm " + tag);
        std::filesystem::create_directories(desktop_);
    }
    ~RegistryBackend() {
        if (!owner_)
            return;
        Uninstall();
        std::error_code ignored;
        std::filesystem::remove_all(desktop_, ignored);
    }
    RegistryBackend(const RegistryBackend&) = delete;
    RegistryBackend& operator=(const RegistryBackend&) = delete;

    static bool Usable() { return !KeyExists(kUsRobotics) && !KeyExists(kPalmComputing); }

    // The desktop folder as Palm Desktop stores it: a Windows path with a drive letter and "\".
    std::string DesktopPath() const { return desktop_.string(); }
    std::filesystem::path DesktopFolder() const { return desktop_; }

    void Install(const testing_support::PalmDesktopSetup& setup) {
        Uninstall();
        const std::string root = setup.rootKey + "\\Pilot Desktop\\";
        CreateKey(root + "Core");
        if (setup.path)
            SetString(root + "Core", "Path", *setup.path);
        CreateKey(root + "Preferences");
        if (setup.lastUserName)
            SetString(root + "Preferences", "LastUserName", *setup.lastUserName);
        if (setup.hotSyncKey)
            CreateKey(root + "HotSync Manager");
    }
    void Uninstall() {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kUsRobotics);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kPalmComputing);
        ::RegDeleteKeyA(HKEY_CURRENT_USER, kUsRobotics);
        ::RegDeleteKeyA(HKEY_CURRENT_USER, kPalmComputing);
    }
    void CreateKey(const std::string& path) {
        HKEY handle = nullptr;
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &handle, nullptr) == ERROR_SUCCESS) {
            ::RegCloseKey(handle);
        }
    }

    void WriteUsersDat(const std::vector<std::uint8_t>& bytes) {
        WriteBytes(desktop_ / "users.dat",
                   std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    void MakeUserFolder(const std::string& directory) {
        std::filesystem::create_directories(desktop_ / directory);
    }

    std::optional<std::uint32_t> Flag(const std::string& root, const std::string& name) const {
        DWORD type = REG_NONE;
        std::uint32_t value = 0;
        DWORD size = sizeof value;
        const std::string key = root + "\\Pilot Desktop\\HotSync Manager";
        if (::RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_ANY, &type, &value,
                           &size) != ERROR_SUCCESS ||
            type != REG_DWORD || size != sizeof value) {
            return std::nullopt;
        }
        return value;
    }
    void RemoveFlag(const std::string& root, const std::string& name) {
        const std::string key = root + "\\Pilot Desktop\\HotSync Manager";
        ::RegDeleteKeyValueA(HKEY_CURRENT_USER, key.c_str(), name.c_str());
    }

    TUserData Load() { return TUserData({registry_, files_, boxes}); }

    testing_support::RecordingMessageBox boxes;

private:
    static constexpr const char* kUsRobotics = "Software\\U.S. Robotics";
    static constexpr const char* kPalmComputing = "Software\\Palm Computing";

    static bool KeyExists(const char* path) {
        HKEY key = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(key);
        return true;
    }

    static void SetString(const std::string& key, const std::string& name,
                          const std::string& text) {
        ::RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), name.c_str(), REG_SZ, text.c_str(),
                          static_cast<DWORD>(text.size() + 1));
    }

    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    bool owner_ = false;
    std::filesystem::path desktop_;
    platform::WinRegistry registry_;
    platform::WinFiles files_;
};

}  // namespace palmdesktop
