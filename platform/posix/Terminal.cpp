#include "platform/Terminal.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/TextEncoding.h"
#include "platform/Utf8.h"

namespace platform {

namespace {

constexpr std::string_view kUtf8 = "UTF-8";
constexpr char16_t kReplacement = 0xFFFD;
constexpr char kUnknown = '?';

// The character encoding of the user's locale, read once. The program's own locale stays "C"
// (no setlocale): the user's is looked at, never switched on.
const std::string& LocaleCodeset() {
    static const std::string codeset = [] {
        std::string name = std::string(kUtf8);
        if (locale_t user = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0))) {
            name = ::nl_langinfo_l(CODESET, user);
            ::freelocale(user);
        }
        return name;
    }();
    return codeset;
}

bool LocaleIsUtf8() {
    return LocaleCodeset() == kUtf8;
}

// Converts with iconv, one character of `from` at a time where a character does not convert:
// it becomes `unknown` in the output (already in the target encoding).
std::string Convert(const char* to, const char* from, std::string_view text,
                    std::string_view unknown) {
    iconv_t converter = ::iconv_open(to, from);
    if (converter == iconv_t(-1))
        return std::string(text);
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t result = ::iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A character that has no form in the target, or bytes that are no character:
            // skip one byte of UTF-8 (its whole sequence) or of the source and mark it.
            std::size_t skip = 1;
            if (std::string_view(from) == kUtf8) {
                while (skip < inLeft && IsUtf8Continuation(static_cast<unsigned char>(in[skip])))
                    ++skip;
            }
            in += skip;
            inLeft -= skip;
            out += unknown;
        }
    }
    ::iconv_close(converter);
    return out;
}

}  // namespace

std::string Utf16ToTerminal(std::u16string_view text) {
    std::string utf8 = Utf16ToUtf8(text);
    if (LocaleIsUtf8())
        return utf8;
    return Convert(LocaleCodeset().c_str(), kUtf8.data(), utf8, std::string_view(&kUnknown, 1));
}

std::u16string ArgumentToUtf16(std::string_view argument) {
    if (LocaleIsUtf8())
        return Utf8ToUtf16(argument);
    const std::string replacement = Utf16ToUtf8(std::u16string_view(&kReplacement, 1));
    return Utf8ToUtf16(Convert(kUtf8.data(), LocaleCodeset().c_str(), argument, replacement));
}

void WriteToTerminal(TerminalStream stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream == TerminalStream::kError ? stderr : stdout);
}

}  // namespace platform
