// The database's file name and its name on the handheld, both derived from the logo file's name.
#include <cstddef>
#include <string>
#include <string_view>

#include "logo/Cp1252.h"
#include "logo/LogoDatabase.h"
#include "logo/LogoFormats.h"
#include "platform/RunError.h"
#include "platform/Utf8.h"

namespace logo {

namespace {

constexpr std::string_view kDatabaseExtension = "pdb";
constexpr std::size_t kReplacedExtensionLength = 3;  // "ngg" of "logo.ngg"
constexpr std::size_t kDottedExtensionLength = 4;    // ".ngg" of "logo.ngg"
constexpr std::size_t kLongestNameWithExtension = 34;
constexpr std::size_t kLongestDatabaseName = 30;

// The first `count` characters of a host name (UTF-8, platform/HostText.h). A character is a
// byte with the continuation bytes that follow it, so a multi-byte character is never cut in
// half.
std::string_view FirstCharacters(std::string_view name, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t taken = 0; taken < count && end < name.size(); ++taken) {
        ++end;
        while (end < name.size() &&
               platform::IsUtf8Continuation(static_cast<unsigned char>(name[end])))
            ++end;
    }
    return name.substr(0, end);
}

// A name ending in a kind's four-letter extension ("logo.wbmp") loses that extension whole, so
// that its database is "logo.pdb" rather than "logo.wpdb"; every other name loses its last
// three characters.
std::size_t ReplacedLength(std::string_view name) {
    const std::size_t longExtension = LongKindExtension(name).size();
    return longExtension != 0 ? longExtension : kReplacedExtensionLength;
}

std::size_t CharacterCount(std::string_view name) {
    std::size_t count = 0;
    for (char c : name)
        count += platform::IsUtf8Continuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return count;
}

}  // namespace

std::string DatabaseFileName(const std::string& logoFileName) {
    // A name of fewer than three characters keeps nothing of itself, as a copy of a negative
    // length gives the empty text.
    const std::size_t length = CharacterCount(logoFileName);
    const std::size_t replaced = ReplacedLength(logoFileName);
    const std::size_t kept = length > replaced ? length - replaced : 0;
    return std::string(FirstCharacters(logoFileName, kept)) + std::string(kDatabaseExtension);
}

std::string DatabaseName(const std::string& logoFileName) {
    // The handheld shows the name as Windows-1252 text, one byte per character, so the length
    // rules count the characters of the converted name.
    const std::string name = Utf8ToCp1252(logoFileName);
    const std::size_t dotted = ReplacedLength(logoFileName) + 1;
    const std::size_t longest = kLongestNameWithExtension + dotted - kDottedExtensionLength;
    if (name.size() > longest)
        return name.substr(0, kLongestDatabaseName);
    if (name.size() < dotted)
        throw platform::RangeError();
    return name.substr(0, name.size() - dotted);
}

}  // namespace logo
