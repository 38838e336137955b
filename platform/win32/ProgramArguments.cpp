#include "platform/ProgramArguments.h"

#include <filesystem>

#include "platform/FsPath.h"
#include "platform/win32/WinApi.h"

#include <shellapi.h>

namespace platform {

// The narrow arguments are the ANSI code page's; the wide command line has every character.
std::vector<std::string> ProgramArguments(int, char**) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i)
        arguments.push_back(FromFsPath(std::filesystem::path(wide[i])));
    ::LocalFree(wide);
    return arguments;
}

}  // namespace platform
