// TUserData's settings store and files in a temporary Wine prefix: user.reg and the prefix's
// drive C:, with Palm Desktop in "C:\Program Files\Palm". One of the backends the TUserData
// scenarios run against (TUserDataScenarios.cpp).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "palmdesktop/AutoInst.h"
#include "platform/wine/WineFiles.h"
#include "platform/wine/WineRegistry.h"
#include "support/RecordingMessageBox.h"
#include "support/TempWinePrefix.h"

namespace palmdesktop {

class WinePrefixBackend {
public:
    static constexpr const char* kName = "WinePrefix";

    WinePrefixBackend() : settings_(palm_.Path()), files_(palm_.Path()) { Uninstall(); }

    // A prefix of its own: nothing of the host's stands in the way.
    static bool Usable() { return true; }

    // The desktop folder as the "Path" value gives it, and on the host.
    std::string DesktopPath() const { return testing_support::TempPalmDesktop::kDesktopPath; }
    std::filesystem::path DesktopFolder() const { return palm_.DesktopFolder(); }

    void Install(const testing_support::PalmDesktopSetup& setup) {
        palm_.WriteUserReg(testing_support::PalmUserReg(setup));
    }
    // Settings without any key of Palm Desktop.
    void Uninstall() {
        palm_.WriteUserReg(std::string(testing_support::kUserRegHead) +
                           std::string(testing_support::kUserRegTail));
    }
    // An empty key (and its parents) beside what is there.
    void CreateKey(const std::string& path) {
        palm_.WriteUserReg(palm_.ReadUserReg() + "\n[" + testing_support::RegKeyPath(path) +
                           "] 1700000000\n");
    }

    void WriteUsersDat(const std::vector<std::uint8_t>& bytes) { palm_.WriteUsersDat(bytes); }
    void MakeUserFolder(const std::string& directory) { palm_.MakeUserFolder(directory); }

    // The install flag `name` under `root`'s HotSync Manager key: its value when it is a
    // REG_DWORD, nullopt when it is missing or of another type.
    std::optional<std::uint32_t> Flag(const std::string& root, const std::string& name) const {
        const std::string text = palm_.ReadUserReg();
        const std::string section =
            "\n[" + testing_support::RegKeyPath(root + "\\Pilot Desktop\\HotSync Manager") + "]";
        auto start = text.find(section);
        if (start == std::string::npos)
            return std::nullopt;
        auto end = text.find("\n[", start + 1);
        const std::string line = "\n\"" + name + "\"=dword:";
        auto at = text.find(line, start);
        if (at == std::string::npos || (end != std::string::npos && at > end))
            return std::nullopt;
        return static_cast<std::uint32_t>(
            std::strtoul(text.substr(at + line.size(), 8).c_str(), nullptr, 16));
    }
    // Takes the flag down, as HotSync does once it has installed the files.
    void RemoveFlag(const std::string& root, const std::string& name) {
        (void)root;
        std::string text = palm_.ReadUserReg();
        const std::string line = "\"" + name + "\"=dword:00000001\n";
        if (auto at = text.find(line); at != std::string::npos)
            text.erase(at, line.size());
        palm_.WriteUserReg(text);
    }

    TUserData Load() { return TUserData({settings_, files_, boxes}); }

    testing_support::RecordingMessageBox boxes;

private:
    testing_support::TempPalmDesktop palm_;
    platform::WineRegistry settings_;
    platform::WineFiles files_;
};

}  // namespace palmdesktop
