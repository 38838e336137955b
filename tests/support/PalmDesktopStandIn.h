// A Palm Desktop for the model's tests on any host: its settings in memory, its folder a test
// folder on the disk (users.dat, the users' folders), and file services that read Palm
// Desktop's Windows paths as host paths.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "palmdesktop/AutoInst.h"
#include "palmdesktop/InstallTargets.h"
#include "platform/ByteFile.h"
#include "platform/FileServices.h"
#include "platform/FsPath.h"
#include "platform/PathSyntax.h"
#include "platform/RunError.h"
#include "platform/SettingsStore.h"
#include "support/PalmDesktopData.h"
#include "support/TestFolder.h"

namespace testing_support {

// Registry keys below HKEY_CURRENT_USER by their full path, with string and DWORD values.
class MemorySettings : public platform::SettingsStore {
public:
    void AddKey(const std::string& path) { keys_.insert(path); }
    void SetString(const std::string& key, const std::string& name, const std::string& value) {
        AddKey(key);
        strings_[key + "|" + name] = value;
    }
    std::optional<std::uint32_t> Dword(const std::string& key, const std::string& name) const {
        const auto found = dwords_.find(key + "|" + name);
        if (found == dwords_.end())
            return std::nullopt;
        return found->second;
    }
    // The names of all DWORD values written, "key|name".
    std::vector<std::string> DwordNames() const {
        std::vector<std::string> names;
        for (const auto& [name, value] : dwords_)
            names.push_back(name);
        return names;
    }

    // How many times a DWORD value was written.
    int dwordWrites = 0;

    std::unique_ptr<Key> OpenCurrentUserKey(const std::string& path) override {
        if (!keys_.count(path))
            return nullptr;
        return std::make_unique<MemoryKey>(*this, path);
    }

    // When set, every write of a value fails for this reason (a stuck wineserver...).
    std::optional<platform::SettingWriteError::Why> refusedWrite;

private:
    class MemoryKey : public Key {
    public:
        MemoryKey(MemorySettings& store, std::string path)
            : store_(store), path_(std::move(path)) {}
        std::optional<std::string> ReadString(const std::string& name,
                                              std::size_t bufferSize) override {
            const auto found = store_.strings_.find(path_ + "|" + name);
            if (found == store_.strings_.end() || found->second.size() >= bufferSize)
                return std::nullopt;
            return found->second;
        }
        std::optional<std::uint32_t> ReadDword(const std::string& name) override {
            return store_.Dword(path_, name);
        }
        void WriteDword(const std::string& name, std::uint32_t value) override {
            if (store_.refusedWrite)
                throw platform::SettingWriteError(*store_.refusedWrite);
            store_.dwords_[path_ + "|" + name] = value;
            ++store_.dwordWrites;
        }
        std::unique_ptr<Key> OpenSubKey(const std::string& path) override {
            return store_.OpenCurrentUserKey(path_ + "\\" + path);
        }

    private:
        MemorySettings& store_;
        std::string path_;
    };

    std::set<std::string> keys_;
    std::map<std::string, std::string> strings_;
    std::map<std::string, std::uint32_t> dwords_;
};

// Palm Desktop's paths ("<desktop>\BenS\Install") on the host's disk.
class LocalFiles : public platform::FileServices {
public:
    std::string HostPath(const std::string& path) override {
        std::string host = path;
        if (platform::PathSyntax::Host().Separator() == '/')
            std::replace(host.begin(), host.end(), '\\', '/');
        return host;
    }
    bool CreateFolder(const std::string& path) override {
        std::error_code error;
        return std::filesystem::create_directory(platform::ToFsPath(HostPath(path)), error);
    }
    void WriteFile(const std::string& to, std::span<const std::uint8_t> bytes) override {
        if (refusedWrite)
            throw platform::InOutError(*refusedWrite);
        platform::WriteWholeFile(to, bytes);
    }

    // When set, every file write fails with this I/O error code (101 a full disk, 5 a
    // read-only folder), as the system would refuse it.
    std::optional<int> refusedWrite;
};

inline constexpr const char* kRootKey = "Software\\U.S. Robotics";
inline constexpr const char* kHotSyncKey =
    "Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager";

// Anna (ID 1, folder AnnaS) and Ben (ID 3, folder BenS), Ben used last, in a desktop folder
// of the test's own.
struct PalmDesktop {
    struct Options {
        bool usersDat = true;
        bool userFolders = true;
        bool path = true;
        bool hotSyncKey = true;
    };

    PalmDesktop() : PalmDesktop(Options{}) {}
    explicit PalmDesktop(const Options& options) {
        settings.AddKey(kRootKey);
        settings.SetString(std::string(kRootKey) + "\\Pilot Desktop\\Preferences", "LastUserName",
                           "Ben");
        if (options.path)
            settings.SetString(std::string(kRootKey) + "\\Pilot Desktop\\Core", "Path", Path());
        if (options.hotSyncKey)
            settings.AddKey(kHotSyncKey);
        if (options.usersDat)
            desktop.Write("users.dat",
                          testing_support::UsersDat({{1, "Anna", "AnnaS"}, {3, "Ben", "BenS"}}));
        if (options.userFolders) {
            desktop.MakeFolder("AnnaS");
            desktop.MakeFolder("BenS");
        }
    }

    // The desktop folder as Palm Desktop's settings name it.
    std::string Path() const { return desktop.Path(); }
    std::string InstallFolder(const std::string& user) const {
        return Path() + "\\" + user + "\\Install";
    }
    std::optional<std::uint32_t> Flag(int userId) const {
        return settings.Dword(kHotSyncKey, "Install" + std::to_string(userId));
    }

    std::unique_ptr<palmdesktop::TUserData> MakeUsers(platform::MessageBoxService& boxes) {
        return std::make_unique<palmdesktop::TUserData>(
            palmdesktop::DesktopServices{settings, files, boxes});
    }

    testing_support::TestFolder desktop;
    MemorySettings settings;
    LocalFiles files;
};

// What the model learns of J-Pilot (FormServices::findJPilot, palmDesktopInstalled); by
// default nothing: no J-Pilot.
struct JPilotStandIn {
    std::function<std::unique_ptr<palmdesktop::InstallTargets>()> find;
    std::function<bool()> palmDesktopInstalled;
};

}  // namespace testing_support
