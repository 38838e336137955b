/*
 * Loads a prefix's whole system hive into memory, looks up one string value and parses it as a
 * decimal number, with each failed step ending in the same Western default.
 */
#include "platform/wine/WineCodePage.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/AnsiCodePage.h"
#include "platform/LittleEndian.h"
#include "platform/TextEncoding.h"
#include "platform/wine/RegistryQuery.h"
#include "platform/wine/RegistryText.h"

namespace platform {

namespace {

constexpr const char* kSystemHive = "/system.reg";
constexpr const char16_t* kCodePageKey = u"System\\CurrentControlSet\\Control\\Nls\\CodePage";
constexpr const char16_t* kAnsiCodePageValue = u"ACP";
// The largest code page number Windows has (65001, UTF-8) has five digits.
constexpr std::size_t kLongestNumber = 5;

std::optional<unsigned> Number(const std::string& text) {
    // The length limit also keeps the sum below from overflowing, as five digits reach 99999 at
    // most.
    if (text.empty() || text.size() > kLongestNumber)
        return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // "1253" builds up as 1, 12, 125, 1253.
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    // Zero counts as no number, so "0" leads to the default too.
    return value == 0 ? std::nullopt : std::optional<unsigned>(value);
}

}  // namespace

unsigned WinePrefixCodePage(const std::string& prefix) {
    std::ifstream in(prefix + kSystemHive, std::ios::binary);
    if (!in)
        return kWesternCodePage;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<RegistryDocument> hive = ParseRegistryText(std::move(text));
    if (!hive)
        return kWesternCodePage;
    const std::optional<RegistryValue> value = FindValue(*hive, kCodePageKey, kAnsiCodePageValue);
    // Other types hold no UTF-16 text, so their bytes must not be decoded as digits.
    if (!value || !IsStringType(value->type))
        return kWesternCodePage;
    std::u16string digits = Utf16OfBytes(value->data);
    // The data includes its terminating zero, which Number would refuse as a non-digit.
    if (const std::size_t end = digits.find(u'\0'); end != std::u16string::npos)
        digits.resize(end);
    return Number(Utf16ToUtf8(digits)).value_or(kWesternCodePage);
}

}  // namespace platform
