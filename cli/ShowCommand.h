// show FILE: the picture as text, one line per pixel row, "#" black and "." white, followed
// for an operator logo by its network codes ("MCC: 244", "MNC: 5").
#pragma once

#include <string>

namespace cli {

// Returns the exit status.
int RunShow(const std::string& file);

}  // namespace cli
