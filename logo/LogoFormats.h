// The logo file kinds the program reads, in one table: each kind's extensions and the file-type
// filter entry that lists them. KindByExtension, the window's filter and the command line's
// help all take them from here.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "logo/LogoKind.h"

namespace logo {

struct KindEntry {
    LogoKind kind;
    std::string_view extension;  // with its dot, lower case: ".ngg"
    // The filter entry's text, or empty for an extension that shares an entry listed earlier.
    std::string_view description;
};

// Every extension the readers take, the original kinds first.
std::span<const KindEntry> LogoKinds();

// The file-type filter of the window, as "description|mask|description|mask...": the five
// designed entries first, then one for each newer kind and one for all logo files.
std::string LogoFileFilter();

// The extension without its dot that a file name ends in when it names a kind by an extension
// longer than three letters ("wbmp" of "logo.WBMP"); empty otherwise.
std::string_view LongKindExtension(std::string_view fileName);

}  // namespace logo
