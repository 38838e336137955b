// Looking keys and values up in a registry hive model (RegistryText.h), as the registry does:
// key and value names compare case-insensitively.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/wine/RegistryText.h"

namespace platform {

// Key paths: components separated by a single "\", relative to the hive's root.

// True when a section names the key or a key below it (wineserver creates the keys above a
// section when it loads the file, so they exist without a section of their own). The root
// (empty path) always exists.
bool KeyExists(const RegistryDocument& document, std::u16string_view path);

// The value `name` of the key; when the file holds it more than once, the last one, which is
// the one wineserver keeps. nullopt when there is none.
std::optional<RegistryValue> FindValue(const RegistryDocument& document,
                                       std::u16string_view keyPath, std::u16string_view name);

// The value read as a string into a buffer of `bufferSize` bytes, as RegQueryValueExA reads it
// into a character array: string types (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) are converted to
// the ANSI code page, terminator included, without expanding anything; every other type is
// copied as its raw bytes (a REG_DWORD 1 gives the bytes 01 00 00 00). The string is what the
// buffer then holds up to its first zero byte. nullopt when the copied bytes do not fit: more
// than `bufferSize`, or exactly `bufferSize` without a zero byte among them, which would leave
// the buffer unterminated. So the result never has more than bufferSize - 1 characters.
std::optional<std::string> ValueAsAnsiString(const RegistryValue& value, std::size_t bufferSize);

}  // namespace platform
