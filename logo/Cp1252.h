// Text for the handheld: the Palm reads database names as single-byte Windows-1252 text, while
// file names on this host are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace logo {

// Converts UTF-8 text to Windows-1252 bytes, one byte per character. A character that has no
// Windows-1252 form (the C1 controls U+0080..U+009F included) and every malformed UTF-8
// sequence (stray continuation byte, truncated or overlong sequence, surrogate, value beyond
// U+10FFFF) becomes "_".
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace logo
