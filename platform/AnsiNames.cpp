#include "platform/AnsiNames.h"

#include "platform/TextEncoding.h"

namespace platform {

namespace {

constexpr char kUnspellable = '_';

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

std::string AnsiSpellableName(std::string_view name) {
    const std::u16string wide = Utf8ToUtf16(name);
    std::u16string spelled;
    spelled.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size();) {
        const std::size_t length = IsHighSurrogate(wide[i]) && i + 1 < wide.size() ? 2 : 1;
        const std::u16string_view character(wide.data() + i, length);
        if (AnsiCanSpell(character))
            spelled += character;
        else
            spelled += kUnspellable;
        i += length;
    }
    return Utf16ToUtf8(spelled);
}

}  // namespace platform
