// Text between the command line program and the terminal it runs in. The program's own text
// (names and paths from Palm Desktop's settings and users.dat) is Windows-1252 and compared as
// Unicode (TextEncoding.h); the terminal and the command line use the encoding of the user's
// locale on POSIX hosts (LC_ALL, LC_CTYPE or LANG: UTF-8 on most systems), and on Windows the
// console's code page for output and the ANSI code page for the arguments.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text to write to standard output or standard error. A character the terminal's encoding
// lacks becomes "?".
std::string Utf16ToTerminal(std::u16string_view text);

// A command-line argument as Unicode. Bytes that do not decode become U+FFFD.
std::u16string ArgumentToUtf16(std::string_view argument);

}  // namespace platform
