// show FILE: the picture as text, one line per pixel row, "#" black and "." white, followed
// for an operator logo by the window's network line ("MCC 244 · MNC 91, Telia, Finland", the
// codes alone for a network the system does not know).
#pragma once

#include <string>

#include "cli/LogoOptions.h"

namespace cli {

// Returns the exit status.
int RunShow(const std::string& file, const LogoOptions& options);

}  // namespace cli
