// Text between the command line program and the terminal it runs in. The program's own text
// (names and paths from Palm Desktop's settings and users.dat) is Windows-1252 and compared as
// Unicode (TextEncoding.h). On POSIX hosts the terminal and the command line use the encoding
// of the user's locale (LC_ALL, LC_CTYPE or LANG: UTF-8 on most systems). On Windows the
// arguments arrive as UTF-8 (ProgramArguments.h); a console is written in UTF-16 through
// WriteConsoleW, and a file or a pipe gets UTF-8, for every command.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text to write to standard output or standard error. A character the terminal's encoding
// lacks becomes "?".
std::string Utf16ToTerminal(std::u16string_view text);

// A command-line argument as Unicode. Bytes that do not decode become U+FFFD.
std::u16string ArgumentToUtf16(std::string_view argument);

enum class TerminalStream { kOutput, kError };

// Writes text from Utf16ToTerminal (or ASCII) to standard output or standard error, through
// the C library's buffered stream, whose errors ferror then reports. On Windows a console
// gets it as UTF-16 through WriteConsoleW instead.
void WriteToTerminal(TerminalStream stream, std::string_view text);

}  // namespace platform
