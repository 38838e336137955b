// Windows-1252, the ANSI code page of the Palm Desktop that Wine runs.
#include "platform/AnsiNames.h"

#include "platform/TextEncoding.h"

namespace platform {

namespace {

constexpr char kAnsiUnknown = '?';

}  // namespace

bool AnsiCanSpell(std::u16string_view character) {
    // Utf16ToAnsi makes what Windows-1252 lacks "?"; "?" itself is no file name character.
    return character.size() == 1 && Utf16ToAnsi(character) != std::string(1, kAnsiUnknown);
}

}  // namespace platform
