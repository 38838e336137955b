#include "winui/WideText.h"

#include "platform/TextEncoding.h"

namespace winui {

// wchar_t is UTF-16 on Windows, so the platform's UTF-16 conversions serve.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring Widen(std::string_view utf8) {
    const std::u16string utf16 = platform::Utf8ToUtf16(utf8);
    return std::wstring(utf16.begin(), utf16.end());
}

std::string Narrow(std::wstring_view wide) {
    return platform::Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

}  // namespace winui
