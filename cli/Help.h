// The texts of --help and --version.
#pragma once

#include <string>

namespace cli {

std::string HelpText();
std::string VersionText();

// The line behind a usage error that points to --help.
std::string HelpHint();

}  // namespace cli
