// A logo file named on the command line: its name without folder, and its reading by the
// reader its extension selects.
#pragma once

#include <string>

#include "cli/LogoOptions.h"
#include "logo/Logo.h"

namespace cli {

// The last component of a path ("logos/a.nol" -> "a.nol"). Only this part names the database,
// so a database never lands outside the folder it is meant for.
std::string LogoFileName(const std::string& path);

// Reads the logo at `path` by the kind its name selects and applies `options`. Throws the
// reader's run-time errors, and CommandError for a name that selects no reader or a file the
// reader refuses (with the reader's warning as text).
logo::Logo LoadLogo(const std::string& path, const LogoOptions& options);

}  // namespace cli
