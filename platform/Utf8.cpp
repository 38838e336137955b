#include "platform/Utf8.h"

namespace platform {

namespace {

constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

}  // namespace

Utf8Character DecodeUtf8(std::string_view text, std::size_t at, MalformedUtf8 malformed) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1, true};
    // The lead byte says how long the sequence is, its bits the start of the value, and the
    // shortest form sets the least value each length may hold.
    std::size_t length;
    char32_t code;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return {0, 1, false};  // a stray continuation byte or 0xF8..0xFF
    }
    std::size_t read = 1;
    for (; read < length && at + read < text.size() &&
           IsUtf8Continuation(static_cast<unsigned char>(text[at + read]));
         ++read) {
        code = (code << 6) | (static_cast<unsigned char>(text[at + read]) & 0x3F);
    }
    const bool valid = read == length && code >= minimum && code <= kLastCharacter &&
                       (code < kFirstSurrogate || code > kLastSurrogate);
    if (valid)
        return {code, length, true};
    return {0, malformed == MalformedUtf8::kEachByte ? 1 : read, false};
}

}  // namespace platform
