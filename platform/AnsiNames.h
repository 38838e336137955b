// File names an ANSI program can open. Palm Desktop and HotSync Manager read a folder through
// the system's ANSI calls, which show a character the ANSI code page lacks as "?": a file so
// named cannot be opened by them. A file queued for them is named in characters they can read.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `name` (UTF-8) with each character the ANSI code page cannot spell made "_": the system's
// ANSI code page on Windows, and elsewhere Windows-1252, the one of the Palm Desktop that Wine
// runs. "Ωmega.pdb" gives "_mega.pdb", "café.pdb" stays as it is.
std::string AnsiSpellableName(std::string_view name);

// Whether that ANSI code page holds `character` (one UTF-16 character: a unit, or the
// surrogate pair of one beyond the Basic Multilingual Plane) exactly; each system answers in
// posix/ or win32/.
bool AnsiCanSpell(std::u16string_view character);

}  // namespace platform
