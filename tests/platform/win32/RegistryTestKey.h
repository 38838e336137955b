// A key of its own below HKCU\Software for one registry test, deleted with everything below it
// when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/win32/WinApi.h"
#include "support/LaterRegistryCalls.h"

namespace platform {

class RegistryTestKey {
public:
    RegistryTestKey()
        : path_("Software\\Brivelink test " + std::to_string(::GetCurrentProcessId()) + "-" +
                std::to_string(std::random_device{}())) {}
    ~RegistryTestKey() { ::RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str()); }
    RegistryTestKey(const RegistryTestKey&) = delete;
    RegistryTestKey& operator=(const RegistryTestKey&) = delete;

    // The key's path below HKEY_CURRENT_USER.
    const std::string& path() const { return path_; }

    // Sets a value of any type in the key or in a subkey of it, creating the keys on the way.
    void Set(const std::string& subKey, const std::string& name, DWORD type,
             const std::vector<std::uint8_t>& data) {
        HKEY key = nullptr;
        std::string full = subKey.empty() ? path_ : path_ + "\\" + subKey;
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, full.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                    nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        LONG result = ::RegSetValueExA(key, name.c_str(), 0, type, data.data(),
                                       static_cast<DWORD>(data.size()));
        ::RegCloseKey(key);
        ASSERT_EQ(result, ERROR_SUCCESS);
    }

    void SetString(const std::string& subKey, const std::string& name, const std::string& text) {
        std::vector<std::uint8_t> data(text.begin(), text.end());
        data.push_back(0);
        Set(subKey, name, REG_SZ, data);
    }

    // A value as stored: its type and its bytes. Type REG_NONE and no bytes when missing.
    struct Stored {
        DWORD type = REG_NONE;
        std::vector<std::uint8_t> data;
    };
    Stored Get(const std::string& subKey, const std::string& name) const {
        Stored stored;
        std::string full = subKey.empty() ? path_ : path_ + "\\" + subKey;
        std::vector<std::uint8_t> buffer(1024);
        DWORD size = static_cast<DWORD>(buffer.size());
        if (::RegGetValueA(HKEY_CURRENT_USER, full.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                           &stored.type, buffer.data(), &size) != ERROR_SUCCESS) {
            return {};
        }
        stored.data.assign(buffer.begin(), buffer.begin() + size);
        return stored;
    }

private:
    std::string path_;
};

}  // namespace platform
