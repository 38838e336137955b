#include "platform/win32/WinRegistry.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/LittleEndian.h"
#include "platform/RunError.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinError.h"

namespace platform {

namespace {

// The program reads values and sets the install flags; it never creates or deletes keys.
constexpr REGSAM kKeyAccess = KEY_READ | KEY_SET_VALUE;

// A REG_DWORD value is four bytes, least significant first.

// An open registry key, closed by RegCloseKey when destroyed.
class WinRegistryKey : public SettingsStore::Key {
public:
    explicit WinRegistryKey(HKEY key) : key_(key) {}
    ~WinRegistryKey() override { ::RegCloseKey(key_); }
    WinRegistryKey(const WinRegistryKey&) = delete;
    WinRegistryKey& operator=(const WinRegistryKey&) = delete;

    std::optional<std::string> ReadString(const std::string& name,
                                          std::size_t bufferSize) override {
        if (bufferSize == 0)
            return std::nullopt;
        std::vector<char> buffer(bufferSize, '\0');
        DWORD size = static_cast<DWORD>(bufferSize);
        // The stored type is not looked at: whatever bytes the value holds are the string.
        LONG result = ::RegQueryValueExA(key_, name.c_str(), nullptr, nullptr,
                                         reinterpret_cast<BYTE*>(buffer.data()), &size);
        if (result != ERROR_SUCCESS)
            return std::nullopt;
        auto end = buffer.begin() + size;
        auto terminator = std::find(buffer.begin(), end, '\0');
        // Bytes that fill the whole buffer leave no room for the terminator.
        if (terminator == end && size >= bufferSize)
            return std::nullopt;
        return std::string(buffer.begin(), terminator);
    }

    std::optional<std::uint32_t> ReadDword(const std::string& name) override {
        std::array<BYTE, kDwordSize> bytes{};
        DWORD type = 0;
        DWORD size = kDwordSize;
        if (::RegQueryValueExA(key_, name.c_str(), nullptr, &type, bytes.data(), &size) !=
                ERROR_SUCCESS ||
            type != REG_DWORD || size != kDwordSize)
            return std::nullopt;
        return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
               std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
    }

    void WriteDword(const std::string& name, std::uint32_t value) override {
        const std::array<std::uint8_t, kDwordSize> bytes = DwordBytes(value);
        const LONG result = ::RegSetValueExA(key_, name.c_str(), 0, REG_DWORD, bytes.data(),
                                             static_cast<DWORD>(bytes.size()));
        if (result != ERROR_SUCCESS)
            throw InOutError(InOutCodeFromWinError(static_cast<std::uint32_t>(result)));
    }

    std::unique_ptr<Key> OpenSubKey(const std::string& path) override { return Open(key_, path); }

    static std::unique_ptr<Key> Open(HKEY parent, const std::string& path) {
        HKEY key = nullptr;
        if (::RegOpenKeyExA(parent, path.c_str(), 0, kKeyAccess, &key) != ERROR_SUCCESS) {
            return nullptr;
        }
        return std::make_unique<WinRegistryKey>(key);
    }

private:
    HKEY key_;
};

}  // namespace

std::unique_ptr<SettingsStore::Key> WinRegistry::OpenCurrentUserKey(const std::string& path) {
    return WinRegistryKey::Open(HKEY_CURRENT_USER, path);
}

}  // namespace platform
