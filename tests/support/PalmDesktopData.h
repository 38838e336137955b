// What a test gives Palm Desktop, whatever the settings store and the host: users.dat built
// byte by byte, and the values of Palm Desktop's settings. One builder for every suite (the
// Wine prefix's, the Windows registry's, the hostile inputs, the command line).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

// users.dat, byte by byte: the user count, 12 bytes that are not interpreted, then entries
// (ID little-endian, 2 bytes, name length and name, directory length and directory, 1 byte)
// with the marker 0x01 0x80 (and any other bytes) between them. Lengths are written as the
// strings' sizes, so a 32-character name gives the length byte 32.
class UsersDatBuilder {
public:
    explicit UsersDatBuilder(std::uint8_t count) : bytes_(1 + 12, 0x00) { bytes_[0] = count; }

    UsersDatBuilder& Entry(std::uint16_t id, std::string_view name, std::string_view directory,
                           std::uint8_t last = 0x00) {
        bytes_.push_back(static_cast<std::uint8_t>(id & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>(id >> 8));
        bytes_.insert(bytes_.end(), {0x00, 0x00});
        Counted(name);
        Counted(directory);
        bytes_.push_back(last);
        return *this;
    }

    UsersDatBuilder& Bytes(std::initializer_list<std::uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes);
        return *this;
    }

    UsersDatBuilder& Marker() { return Bytes({0x01, 0x80}); }

    std::vector<std::uint8_t> Build() const { return bytes_; }

private:
    void Counted(std::string_view text) {
        bytes_.push_back(static_cast<std::uint8_t>(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }

    std::vector<std::uint8_t> bytes_;
};

// users.dat for the given users in order, with a realistic run of other bytes before every
// marker.
struct PalmUser {
    std::uint16_t id;
    std::string name;
    std::string directory;
};

inline std::vector<std::uint8_t> UsersDat(const std::vector<PalmUser>& users) {
    UsersDatBuilder builder(static_cast<std::uint8_t>(users.size()));
    for (std::size_t i = 0; i < users.size(); ++i) {
        if (i > 0)
            builder.Bytes({0x00, 0x02, 0x00, 0x00, 0xFF, 0x10}).Marker();
        builder.Entry(users[i].id, users[i].name, users[i].directory);
    }
    return builder.Build();
}

// Palm Desktop's settings, as a test sets them up in the settings store (user.reg, or the
// registry on Windows). A value left unset is not written.
struct PalmDesktopSetup {
    std::string rootKey = "Software\\U.S. Robotics";
    std::optional<std::string> lastUserName;
    std::optional<std::string> path = "C:\\Program Files\\Palm";
    bool hotSyncKey = true;

    PalmDesktopSetup& WithRootKey(std::string key) {
        rootKey = std::move(key);
        return *this;
    }
    PalmDesktopSetup& WithLastUserName(std::string name) {
        lastUserName = std::move(name);
        return *this;
    }
    PalmDesktopSetup& WithPath(std::optional<std::string> desktopPath) {
        path = std::move(desktopPath);
        return *this;
    }
    PalmDesktopSetup& WithoutHotSyncKey() {
        hotSyncKey = false;
        return *this;
    }
};

}  // namespace testing_support
