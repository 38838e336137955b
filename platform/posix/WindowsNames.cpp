#include "platform/WindowsNames.h"

#include <locale.h>
#include <wctype.h>

#include "platform/TextEncoding.h"

namespace platform {

namespace {

// The C library's Unicode case table, from its UTF-8 locale; null when the system has none.
locale_t UnicodeLocale() {
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

bool IsSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// The upper case of one code unit; a surrogate stays as it is, as on Windows.
char16_t Upper(char16_t c, locale_t locale) {
    if (IsSurrogate(c))
        return c;
    if (locale == static_cast<locale_t>(0))
        return FoldCase(c);
    const wint_t upper = ::towupper_l(static_cast<wint_t>(c), locale);
    // A letter whose capital lies outside the basic plane keeps its own unit, as on Windows.
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

}  // namespace

bool SameWindowsName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    const locale_t locale = UnicodeLocale();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && Upper(a[i], locale) != Upper(b[i], locale))
            return false;
    }
    return true;
}

}  // namespace platform
