// A logo file named on the command line: its name without folder, and its loading by the
// reader its extension selects.
#pragma once

#include <string>

#include "cli/MessageLog.h"
#include "logo/LogoKind.h"
#include "logo/LogoReader.h"

namespace cli {

// The last component of a path ("logos/a.nol" -> "a.nol"). Only this part names the database,
// so a database never lands outside the folder it is meant for.
std::string LogoFileName(const std::string& path);

// Loads `path` into `reader` by the kind its name selects and returns that kind. Throws the
// reader's run-time errors, and CommandError for a name that selects no reader or for a bitmap
// of the wrong size (with the reader's warning as text). `messages` must be the reader's.
logo::LogoKind LoadLogo(logo::LogoReader& reader, MessageLog& messages, const std::string& path);

}  // namespace cli
