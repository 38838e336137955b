// The ANSI code page of a Wine prefix (AnsiCodePage.h): the value ACP of
// System\CurrentControlSet\Control\Nls\CodePage in its system.reg, which Wine writes from the
// locale the prefix was made in ("1253" for a Greek one).
#pragma once

#include <string>

namespace platform {

// The prefix's code page; Windows-1252 when system.reg is missing, unreadable or holds no
// number there.
unsigned WinePrefixCodePage(const std::string& prefix);

}  // namespace platform
