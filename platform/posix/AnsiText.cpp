// Palm Desktop's text in the Wine prefix's ANSI code page: Windows-1252 by its own table, any
// other code page through the C library's iconv ("CP1253", "CP932"...), whose tables are the
// system's maintained ones.
#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/AnsiCodePage.h"
#include "platform/Cp1252.h"
#include "platform/TextEncoding.h"

namespace platform {

namespace {

constexpr const char* kUtf16 = "UTF-16LE";
constexpr char16_t kReplacement = 0xFFFD;
constexpr char kDefaultChar = '?';

// One iconv conversion, closed on every path.
class Conversion {
public:
    Conversion(const std::string& to, const std::string& from)
        : handle_(::iconv_open(to.c_str(), from.c_str())) {}
    ~Conversion() {
        if (Valid())
            ::iconv_close(handle_);
    }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    // False when the C library does not know the code page.
    bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of `in` as it can into `out`; false, with errno, where it stopped at a
    // sequence it cannot convert.
    bool Run(const char*& in, std::size_t& inLeft, std::string& out) {
        std::string buffer(inLeft * 2 + 8, '\0');
        char* inPointer = const_cast<char*>(in);
        char* outPointer = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = ::iconv(handle_, &inPointer, &inLeft, &outPointer, &outLeft);
        in = inPointer;
        out.append(buffer.data(), buffer.size() - outLeft);
        return result != static_cast<std::size_t>(-1);
    }

private:
    iconv_t handle_;
};

std::string CodePageName(unsigned codePage) {
    return "CP" + std::to_string(codePage);
}

std::u16string FromLittleEndian(const std::string& bytes) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return text;
}

std::string ToLittleEndian(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

std::u16string AnsiToUtf16(std::string_view ansi) {
    const unsigned codePage = AnsiCodePage();
    if (codePage == kWesternCodePage)
        return Cp1252ToUtf16(ansi);
    Conversion conversion(kUtf16, CodePageName(codePage));
    if (!conversion.Valid())
        return Cp1252ToUtf16(ansi);
    std::u16string text;
    const char* in = ansi.data();
    std::size_t inLeft = ansi.size();
    while (inLeft > 0) {
        std::string bytes;
        const bool whole = conversion.Run(in, inLeft, bytes);
        text += FromLittleEndian(bytes);
        if (!whole) {
            // A byte the code page leaves undefined, or the first byte of a pair cut short.
            text += kReplacement;
            ++in;
            --inLeft;
        }
    }
    return text;
}

std::string Utf16ToAnsi(std::u16string_view text) {
    const unsigned codePage = AnsiCodePage();
    if (codePage == kWesternCodePage)
        return Utf16ToCp1252(text);
    Conversion conversion(CodePageName(codePage), kUtf16);
    if (!conversion.Valid())
        return Utf16ToCp1252(text);
    const std::string wide = ToLittleEndian(text);
    std::string ansi;
    const char* in = wide.data();
    std::size_t inLeft = wide.size();
    while (inLeft > 0) {
        if (conversion.Run(in, inLeft, ansi))
            continue;
        // A character the code page lacks: one "?", also for a surrogate pair.
        const std::size_t unit = (wide.size() - inLeft) / 2;
        const bool pair =
            IsHighSurrogate(text[unit]) && unit + 1 < text.size() && IsLowSurrogate(text[unit + 1]);
        const std::size_t skipped = pair ? 4 : 2;
        ansi += kDefaultChar;
        in += skipped;
        inLeft -= skipped;
    }
    return ansi;
}

}  // namespace platform
