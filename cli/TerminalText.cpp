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

// The controls of the direction of text: the marks (U+200E, U+200F, U+061C), embeddings and
// overrides (U+202A to U+202E) and isolates (U+2066 to U+2069). A terminal that obeys them
// shows the rest of the line reversed, so that a name could pass for another.
bool IsBidiControl(char16_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

TerminalText Escaped(std::u16string_view text) {
    std::u16string shown;
    std::size_t width = 0;
    for (char16_t c : text) {
        if (IsControl(c)) {
            shown += u"\\x";
            shown += kHexDigits[(c >> 4) & 0xF];
            shown += kHexDigits[c & 0xF];
            width += 4;
        } else if (IsBidiControl(c)) {
            shown += u"\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                shown += kHexDigits[(c >> shift) & 0xF];
            width += 6;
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
