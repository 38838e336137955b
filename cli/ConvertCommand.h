// convert FILE... [-o DIR] [--to FORMAT]: each logo file to its database (or to a logo file of
// FORMAT), next to it or into DIR.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "cli/LogoOptions.h"
#include "logo/LogoWriters.h"

namespace cli {

// Converts every file on its own, each read afresh so that no file sees the bytes of another;
// a failing file is reported and the others still convert. Returns the exit status.
int RunConvert(const std::vector<std::string>& files, const std::optional<std::string>& folder,
               logo::OutputFormat format, const LogoOptions& options,
               std::chrono::system_clock::time_point when);

}  // namespace cli
