#include "platform/wine/RegistryQuery.h"

#include "platform/TextEncoding.h"

namespace platform {

namespace {

constexpr char16_t kSeparator = u'\\';

bool IsStringType(std::uint32_t type) {
    return type == reg_type::kSz || type == reg_type::kExpandSz || type == reg_type::kMultiSz;
}

// True when `path` is `key` or lies below it.
bool IsAtOrBelow(std::u16string_view path, std::u16string_view key) {
    if (path.size() < key.size())
        return false;
    if (!EqualsIgnoreCase(path.substr(0, key.size()), key))
        return false;
    return path.size() == key.size() || path[key.size()] == kSeparator;
}

}  // namespace

bool KeyExists(const RegistryDocument& document, std::u16string_view path) {
    if (path.empty())
        return true;
    for (const auto& key : document.keys) {
        if (IsAtOrBelow(key.path, path))
            return true;
    }
    return false;
}

std::optional<RegistryValue> FindValue(const RegistryDocument& document,
                                       std::u16string_view keyPath, std::u16string_view name) {
    std::optional<RegistryValue> found;
    for (const auto& key : document.keys) {
        if (!EqualsIgnoreCase(key.path, keyPath))
            continue;
        for (const auto& line : key.lines) {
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
        std::u16string text;
        for (std::size_t i = 0; i + 1 < value.data.size(); i += 2) {
            text += static_cast<char16_t>(value.data[i] | (value.data[i + 1] << 8));
        }
        bytes = Utf16ToAnsi(text);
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
