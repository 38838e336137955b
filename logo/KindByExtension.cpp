// Which reader a file name selects, by its extension.
#include <string>
#include <string_view>

#include "logo/LogoFormats.h"
#include "logo/LogoKind.h"
#include "platform/PathSyntax.h"

namespace logo {

namespace {

// Only as many characters of the extension count as the kind's own extension has, so
// "logo.nggx" is a group graphic.

// Upper case by ASCII rules. The names compared against are ASCII, and no Windows-1252 or
// other non-ASCII letter upper-cases to an ASCII one, so locale rules would select the same
// readers. The extension is cut by bytes: a UTF-8 character never equals an ASCII one, so
// four bytes and four characters give the same verdict.
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

LogoKind KindByExtension(const std::string& fileName) {
    // The Windows rules on every host: "\" and ":" are the separators the names were made with,
    // "/" this host's own.
    const std::string lastComponent = platform::PathSyntax::Windows().LastPart(fileName);
    const std::size_t dot = lastComponent.rfind('.');
    if (dot == std::string::npos)
        return LogoKind::kNone;

    std::string extension(lastComponent.substr(dot));
    for (char& c : extension)
        c = AsciiUpper(c);

    for (const KindEntry& entry : LogoKinds()) {
        std::string wanted(entry.extension);
        for (char& c : wanted)
            c = AsciiUpper(c);
        if (extension.compare(0, wanted.size(), wanted) == 0)
            return entry.kind;
    }
    return LogoKind::kNone;
}

}  // namespace logo
