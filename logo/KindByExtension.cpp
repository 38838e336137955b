// Which reader a file name selects, by its extension.
#include <string>
#include <string_view>

#include "logo/LogoKind.h"

namespace logo {

namespace {

// The name's last component starts behind the last of these. "\" and ":" are the Windows
// separators the names were made with; "/" is this host's own.
constexpr std::string_view kSeparators = "\\:/";

// Only the first four characters of the extension count, so "logo.nggx" is a group graphic.
constexpr std::size_t kComparedLength = 4;

// Upper case by ASCII rules. The names compared against are ASCII, and no Windows-1252 or
// other non-ASCII letter upper-cases to an ASCII one, so locale rules would select the same
// readers. The extension is cut by bytes: a UTF-8 character never equals an ASCII one, so
// four bytes and four characters give the same verdict.
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

LogoKind KindByExtension(const std::string& fileName) {
    const std::string_view name(fileName);
    const std::size_t separator = name.find_last_of(kSeparators);
    const std::string_view lastComponent =
        separator == std::string_view::npos ? name : name.substr(separator + 1);
    const std::size_t dot = lastComponent.rfind('.');
    if (dot == std::string_view::npos)
        return LogoKind::kNone;

    std::string extension(lastComponent.substr(dot, kComparedLength));
    for (char& c : extension)
        c = AsciiUpper(c);

    if (extension == ".NGG")
        return LogoKind::kGroupGraphic;
    if (extension == ".NOL")
        return LogoKind::kOperatorLogo;
    if (extension == ".BMP")
        return LogoKind::kBitmap;
    if (extension == ".PDB")
        return LogoKind::kDatabase;
    return LogoKind::kNone;
}

}  // namespace logo
