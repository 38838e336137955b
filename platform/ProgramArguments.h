// The program's command-line arguments (without the program's name) in the program's spelling,
// UTF-8. On Windows they are read from the wide command line, so that a file name the ANSI
// code page cannot spell arrives whole.
#pragma once

#include <string>
#include <vector>

namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace platform
