#include "cli/TerminalText.h"

#include "platform/Terminal.h"
#include "platform/TextEncoding.h"

namespace cli {

namespace {

// C0 controls, DEL and the C1 controls (which Windows-1252's five undefined bytes decode to,
// and which some terminals obey as escape sequences).
bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

TerminalText Escaped(std::u16string_view text) {
    std::u16string shown;
    std::size_t width = 0;
    for (char16_t c : text) {
        if (IsControl(c)) {
            constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
            shown += u"\\x";
            shown += kHexDigits[(c >> 4) & 0xF];
            shown += kHexDigits[c & 0xF];
            width += 4;
        } else {
            shown += c;
            width += !IsLowSurrogate(c);
        }
    }
    return {platform::Utf16ToTerminal(shown), width};
}

}  // namespace

TerminalText AnsiForTerminal(std::string_view ansi) {
    return Escaped(platform::AnsiToUtf16(ansi));
}

TerminalText HostForTerminal(std::string_view host) {
    return Escaped(platform::Utf8ToUtf16(host));
}

}  // namespace cli
