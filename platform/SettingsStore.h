// The settings store: the four operations the program needs of the Windows registry below
// HKEY_CURRENT_USER. On Windows it is the registry itself; elsewhere it is the registry of the
// Wine prefix in which Palm Desktop runs (WineRegistry).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class SettingsStore {
public:
    // An open key; closed when destroyed.
    class Key {
    public:
        virtual ~Key() = default;
        // Reads the value as a string into a buffer of `bufferSize` bytes, terminator included,
        // whatever its stored type. nullopt when the value is missing or does not fit.
        virtual std::optional<std::string> ReadString(const std::string& name,
                                                      std::size_t bufferSize) = 0;
        // Reads a REG_DWORD value; nullopt when it is missing or of another type.
        virtual std::optional<std::uint32_t> ReadDword(const std::string& name) = 0;
        // Writes a REG_DWORD value. Raises the run time's errors (SettingWriteError, InOutError)
        // saying why when it could not be written.
        virtual void WriteDword(const std::string& name, std::uint32_t value) = 0;
        // Opens a subkey of this key (a path with "\" separators); nullptr when it is missing.
        virtual std::unique_ptr<Key> OpenSubKey(const std::string& path) = 0;
    };

    virtual ~SettingsStore() = default;

    // Opens a key below HKEY_CURRENT_USER ("Software\U.S. Robotics"); nullptr when missing.
    virtual std::unique_ptr<Key> OpenCurrentUserKey(const std::string& path) = 0;
};

}  // namespace platform
