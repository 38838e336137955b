// Whether two Palm user names differ only in case, by the rule of the system the program runs
// on, for a name typed in another case (`--user`). On Windows it is Windows' own rule for names
// (SameWindowsName: the system's upper case, for the letters of every script, so "γιώργος" is
// "Γιώργος" and "łukasz" is "Łukasz"). Elsewhere it is the program's case fold of Palm
// Desktop's names (FoldCase: ASCII and the letters of Windows-1252), as it has always been there.
#pragma once

#include <string_view>

namespace platform {

bool SameUserNameInAnyCase(std::u16string_view a, std::u16string_view b);

}  // namespace platform
