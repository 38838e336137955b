#include "platform/wine/RegistryQuery.h"

#include "platform/LittleEndian.h"
#include "platform/TextEncoding.h"

namespace platform {

bool KeyExists(const RegistryDocument& document, std::u16string_view path) {
    if (path.empty())
        return true;
    const RegistryKey::Lookup lookup(path);
    for (const auto& key : document.keys) {
        if (key.IsAtOrBelow(lookup))
            return true;
    }
    return false;
}

std::optional<RegistryValue> FindValue(const RegistryDocument& document,
                                       std::u16string_view keyPath, std::u16string_view name) {
    std::optional<RegistryValue> found;
    const RegistryKey::Lookup lookup(keyPath);
    for (const auto& key : document.keys) {
        if (!key.HasPath(lookup))
            continue;
        for (const auto& line : key.Lines()) {
            auto value = line.Value();
            if (value && EqualsIgnoreCase(value->name, name))
                found = std::move(value);
        }
    }
    return found;
}

std::optional<std::string> ValueAsAnsiString(const RegistryValue& value, std::size_t bufferSize) {
    std::string bytes;
    if (IsStringType(value.type)) {
        bytes = Utf16ToAnsi(Utf16OfBytes(value.data));
    } else {
        bytes.assign(value.data.begin(), value.data.end());
    }
    if (bytes.size() > bufferSize)
        return std::nullopt;
    auto zero = bytes.find('\0');
    if (zero == std::string::npos) {
        if (bytes.size() == bufferSize)
            return std::nullopt;
        return bytes;
    }
    return bytes.substr(0, zero);
}

}  // namespace platform
