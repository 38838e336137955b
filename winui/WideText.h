// The window's text conversions: the program's strings are UTF-8, the window's calls take
// UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace winui {

// UTF-8 to UTF-16; invalid sequences become U+FFFD, as Windows converts them.
std::wstring Widen(std::string_view utf8);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view wide);

}  // namespace winui
