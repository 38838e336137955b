#include "logo/Cp1252.h"

#include <cstdint>
#include <optional>

#include "platform/Cp1252.h"
#include "platform/Utf8.h"

namespace logo {

namespace {

constexpr char kUnmappable = '_';

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // A malformed sequence is one character that has no Windows-1252 form.
        const platform::Utf8Character c =
            platform::DecodeUtf8(utf8, pos, platform::MalformedUtf8::kWholeSequence);
        std::optional<std::uint8_t> byte;
        if (c.valid)
            byte = platform::Cp1252Byte(c.code, platform::UndefinedBytes::kNothing);
        out.push_back(byte ? static_cast<char>(*byte) : kUnmappable);
        pos += c.length;
    }
    return out;
}

}  // namespace logo
