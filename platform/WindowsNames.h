// How Windows' file systems compare names: UTF-16 code unit by code unit, each one upper-cased
// by the system's own table, with no regard to the user's language (an ordinal comparison, as
// NTFS and FAT do it). "É" and "é" are one name, "Ê" and "Ú" are two, as are "О" and "Ў".
#pragma once

#include <string_view>

namespace platform {

// True when the two names (or paths) are one to Windows' file systems. On Windows this is the
// system's own comparison (CompareStringOrdinal, case ignored); elsewhere, where only the
// Windows path rules' tests and the Windows paths of Wine use it, the Unicode upper case of
// each code unit stands in for the system's table.
bool SameWindowsName(std::u16string_view a, std::u16string_view b);

}  // namespace platform
