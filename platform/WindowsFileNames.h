// File names that Windows can open. A name made on another host may hold what no Windows file
// name can: HotSync Manager, reading the install folder through Windows (or Wine), could not
// open such a file, so a file queued for it is named by the rule below on every host.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `name` (UTF-8, one file name) with what Windows forbids in a file name made "_":
// - each of * " < > | \ ? / : and every control character (U+0000 to U+001F);
// - each dot or space at its end, which Windows drops (so "logo." would name "logo");
// - the last letter or digit of a reserved device name (CON, PRN, AUX, NUL, COM1 to COM9,
//   LPT1 to LPT9, in any case), which Windows opens as the device whatever extension
//   follows: "con.pdb" gives "co_.pdb", "LPT1 .pdb" gives "LPT_ .pdb".
// Every other character stays as it is: "star*.pdb" gives "star_.pdb".
std::string WindowsOpenableName(std::string_view name);

}  // namespace platform
