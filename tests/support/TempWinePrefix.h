// Test helpers for a temporary Wine prefix with a Palm Desktop installation in it, as the
// program finds one: user.reg with Palm Desktop's keys, the drive link dosdevices/c: ->
// ../drive_c, the desktop folder "C:\Program Files\Palm" with users.dat built byte by byte and
// the users' folders. Everything is removed when the helper goes.
//
//   testing_support::TempPalmDesktop
//   palm(testing_support::PalmDesktopSetup().WithLastUserName("Ben"));
//   palm.WriteUsersDat(testing_support::UsersDatBuilder(2)   // support/PalmDesktopData.h
//                          .Entry(1, "Anna", "AnnaS").Marker()
//                          .Entry(3, "Ben", "BenS").Build());
//   palm.MakeUserFolder("BenS");
//   platform::WineRegistry settings(palm.Path());
//   platform::WineFiles files(palm.Path());
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/PalmDesktopData.h"
#include "support/TestFolder.h"

namespace testing_support {

// A key path as user.reg writes it, for ASCII text: backslashes doubled.
inline std::string RegKeyPath(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// A string as user.reg writes it, for ASCII text: backslashes and quotes escaped.
inline std::string RegString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The start of a user.reg as wineserver writes it, with a few keys around where Palm
// Desktop's go.
inline constexpr std::string_view kUserRegHead =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Control Panel\\\\Desktop] 1700000000\n"
    "#time=1da0d1e80a2b3c4\n"
    "\"UserPreferencesMask\"=hex:30,00,02,80,12,00,00,00\n"
    "\"Wallpaper\"=\"\"\n"
    "\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] "
    "1700000000\n"
    "#time=1da0d1e80a2b3c4\n"
    "\"AppData\"=\"C:\\\\users\\\\palm\\\\AppData\\\\Roaming\"\n";

inline constexpr std::string_view kUserRegTail =
    "\n"
    "[Software\\\\Wine\\\\Drivers] 1700000000\n"
    "#time=1da0d1e80a2b3c4\n"
    "\"Graphics\"=\"null\"\n";

inline std::string PalmUserReg(const PalmDesktopSetup& setup) {
    std::string text(kUserRegHead);
    const std::string key = "\n[" + RegKeyPath(setup.rootKey + "\\Pilot Desktop\\");
    text += key + "Core] 1700000000\n#time=1da0d1e80a2b3c4\n";
    if (setup.path)
        text += "\"Path\"=" + RegString(*setup.path) + "\n";
    if (setup.hotSyncKey) {
        text += key + "HotSync Manager] 1700000000\n#time=1da0d1e80a2b3c4\n";
        text += "\"LocalBaud\"=dword:0000e100\n";
    }
    text += key + "Preferences] 1700000000\n#time=1da0d1e80a2b3c4\n";
    if (setup.lastUserName)
        text += "\"LastUserName\"=" + RegString(*setup.lastUserName) + "\n";
    text += kUserRegTail;
    return text;
}

inline void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

inline void WriteFileBytes(const std::filesystem::path& path,
                           const std::vector<std::uint8_t>& bytes) {
    WriteFileBytes(path,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A Wine prefix with drive C: and nothing else until written.
class TempWinePrefix {
public:
    TempWinePrefix() {
        std::filesystem::create_directories(DriveC());
        std::filesystem::create_directories(folder_.Path() + "/dosdevices");
        std::filesystem::create_directory_symlink("../drive_c", folder_.Path() + "/dosdevices/c:");
    }

    const std::string& Path() const { return folder_.Path(); }
    std::string DriveC() const { return folder_.Path() + "/drive_c"; }
    std::string UserRegPath() const { return folder_.Path() + "/user.reg"; }

    void WriteUserReg(std::string_view text) const { WriteFileBytes(UserRegPath(), text); }
    std::string ReadUserReg() const { return ReadFileText(UserRegPath()); }

private:
    TestFolder folder_;
};

// A prefix with Palm Desktop installed in "C:\Program Files\Palm" (host folder
// drive_c/Program Files/Palm) and its settings in user.reg; users.dat and the users' folders
// are up to the test.
class TempPalmDesktop : public TempWinePrefix {
public:
    static constexpr const char* kDesktopPath = "C:\\Program Files\\Palm";

    explicit TempPalmDesktop(const PalmDesktopSetup& setup = {}) {
        std::filesystem::create_directories(DesktopFolder());
        WriteUserReg(PalmUserReg(setup));
    }

    std::string DesktopFolder() const { return DriveC() + "/Program Files/Palm"; }

    void WriteUsersDat(const std::vector<std::uint8_t>& bytes) const {
        WriteFileBytes(DesktopFolder() + "/users.dat", bytes);
    }

    std::string MakeUserFolder(const std::string& directory) const {
        std::string folder = DesktopFolder() + "/" + directory;
        std::filesystem::create_directories(folder);
        return folder;
    }
};

}  // namespace testing_support
