/*
 * Works out paths as text alone, by whichever of two rule sets the object was built with.
 * RootLength underlies the rest: Absolute, SplitTyped and Chain measure the root first so that
 * they never cut into it. SplitTyped finds the last separator and leaves the folder to Absolute,
 * whose clean result is the form that Chain and Contains expect. Contains compares through
 * SameName, which is exact on POSIX and passes to SameTextAnyCase on Windows. The objects never
 * change once built, so one shared instance of each kind serves all callers.
 */
#include "platform/PathSyntax.h"

#include <algorithm>

#include "platform/TextEncoding.h"
#include "platform/Utf8.h"
#include "platform/WindowsNames.h"

namespace platform {

namespace {

constexpr char kPosixSeparator = '/';
constexpr char kWindowsSeparator = '\\';
constexpr char kDriveColon = ':';
constexpr std::string_view kCurrent = ".";
constexpr std::string_view kParent = "..";
constexpr std::size_t kDriveRootLength = 3;  // "C:\"

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The next character of UTF-8 text from `at`, folded: ASCII and Latin-1 capitals to small
// letters. Each byte of a malformed sequence (an overlong form too) stands for itself, so any
// bytes compare.
char32_t NextFoldedUtf8(std::string_view text, std::size_t& at) {
    constexpr char32_t kStrayBytes = 0x110000;  // outside Unicode: equal only to the same byte
    const Utf8Character c = DecodeUtf8(text, at, MalformedUtf8::kEachByte);
    if (!c.valid)
        return kStrayBytes + static_cast<unsigned char>(text[at++]);
    at += c.length;
    if (c.code < 0x80)
        return static_cast<char32_t>(FoldAscii(static_cast<char>(c.code)));
    // Latin-1 capitals lie 0x20 below their small letters: 0xC9 (É) becomes 0xE9 (é). 0xD7 is the
    // multiplication sign, and adding 0x20 would make it equal to the division sign.
    if (c.code >= 0xC0 && c.code <= 0xDE && c.code != 0xD7)
        return c.code + 0x20;
    return c.code;
}

}  // namespace

PathSyntax::PathSyntax(Kind kind)
    : kind_(kind), separator_(kind == Kind::kWindows ? kWindowsSeparator : kPosixSeparator) {}

const PathSyntax& PathSyntax::Posix() {
    static const PathSyntax syntax(Kind::kPosix);
    return syntax;
}

const PathSyntax& PathSyntax::Windows() {
    static const PathSyntax syntax(Kind::kWindows);
    return syntax;
}

const PathSyntax& PathSyntax::Host() {
#ifdef _WIN32
    return Windows();
#else
    return Posix();
#endif
}

bool PathSyntax::IsSeparator(char c) const noexcept {
    return c == kPosixSeparator || (kind_ == Kind::kWindows && c == kWindowsSeparator);
}

// The length of the path's root: "/" on POSIX; on Windows "C:\", "\\server\share\" (its
// separator included when present), and the drive-relative "\" and "C:".
std::size_t PathSyntax::RootLength(std::string_view path) const {
    if (kind_ == Kind::kPosix)
        return !path.empty() && path.front() == kPosixSeparator ? 1 : 0;
    // "C:\x" gives 3 and "C:x" gives 2; Absolute relies on that difference to tell a full path
    // from a drive-relative one.
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == kDriveColon)
        return path.size() >= kDriveRootLength && IsSeparator(path[2]) ? kDriveRootLength : 2;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // "\\server\share": the server's and the share's names belong to the root.
        std::size_t at = 2;
        // Each pass takes one name and the separator behind it, so "\\server\share\x" gives 15 and
        // "\\server" stops at its end, 8.
        for (int part = 0; part < 2 && at < path.size(); ++part) {
            while (at < path.size() && !IsSeparator(path[at]))
                ++at;
            if (at < path.size())
                ++at;
        }
        return at;
    }
    return !path.empty() && IsSeparator(path.front()) ? 1 : 0;
}

std::string PathSyntax::Join(const std::string& directory, const std::string& name) const {
    if (!directory.empty() && IsSeparator(directory.back()))
        return directory + name;
    return directory + separator_ + name;
}

std::string PathSyntax::Absolute(const std::string& base, const std::string& text) const {
    std::string root;
    std::string rest;
    const std::size_t textRoot = RootLength(text);
    const std::size_t baseRoot = RootLength(base);
    // On Windows a root of length 1 ("\x") or 2 ("C:x") still needs something from base. A bare
    // "\\" also has length 2 but needs nothing, hence the look at its first character.
    const bool fullRoot = textRoot > 0 && (kind_ == Kind::kPosix || textRoot > 2 ||
                                           (textRoot == 2 && IsSeparator(text[0])));
    if (fullRoot) {
        root = text.substr(0, textRoot);
        rest = text.substr(textRoot);
    } else if (textRoot == 1) {
        // "\Logos": the root of base's drive.
        root = base.substr(0, baseRoot);
        // With a base on a share the root is the share: "\x" against "\\server\share\a" becomes
        // "\\server\share\x".
        rest = text.substr(1);
    } else if (textRoot == 2) {
        // "D:Logos": below D:'s root, or below base when base is on D:.
        if (base.size() >= 2 && SameTextAnyCase(base.substr(0, 2), text.substr(0, 2))) {
            // "D:x" against "D:\Logos" becomes "D:\Logos\x"; against "C:\Logos" the other branch
            // makes it "D:\x".
            root = base.substr(0, baseRoot);
            rest = base.substr(baseRoot) + separator_ + text.substr(2);
        } else {
            root = text.substr(0, 2) + separator_;
            rest = text.substr(2);
        }
    } else {
        root = base.substr(0, baseRoot);
        rest = base.substr(baseRoot) + separator_ + text;
    }
    std::replace_if(
        root.begin(), root.end(), [this](char c) { return IsSeparator(c); }, separator_);
    // The parts are appended straight to the root, so it must end in a separator; "\\server\share"
    // typed without one gains it here, and an empty root becomes a lone separator.
    if (root.empty() || !IsSeparator(root.back()))
        root += separator_;

    // The parts are views into `rest`, which must stay unchanged until the path is put together.
    // For base "C:\Logos" and text "..\a//b", `rest` is "Logos\..\a//b": "Logos" is pushed and
    // popped again, the empty part is skipped, and the result is "C:\a\b".
    std::vector<std::string_view> parts;
    const std::string_view whole = rest;
    std::size_t start = 0;
    while (start <= whole.size()) {
        std::size_t end = start;
        while (end < whole.size() && !IsSeparator(whole[end]))
            ++end;
        const std::string_view part = whole.substr(start, end - start);
        if (part == kParent) {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != kCurrent) {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string path = root;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path += separator_;
        path += parts[i];
    }
    return path;
}

TypedPath PathSyntax::SplitTyped(const std::string& base, const std::string& text) const {
    std::size_t split = std::string::npos;
    // Scans from the end for the last separator. A colon counts only as the second character after
    // a letter, so that "C:x" splits into "C:" and "x".
    for (std::size_t i = text.size(); i-- > 0;) {
        if (IsSeparator(text[i]) || (kind_ == Kind::kWindows && i == 1 && text[i] == kDriveColon &&
                                     IsAsciiLetter(text[0]))) {
            split = i;
            break;
        }
    }
    // Resolving "." against base yields base itself, cleaned.
    if (split == std::string::npos)
        return {Absolute(base, std::string(kCurrent)), text};
    // A root keeps its separator: "/x" is in "/", "C:\x" in "C:\", "C:x" in "C:".
    const std::size_t folderLength = split + 1 <= RootLength(text) ? split + 1 : split;
    return {Absolute(base, text.substr(0, folderLength)), text.substr(split + 1)};
}

std::vector<std::string> PathSyntax::Chain(const std::string& directory) const {
    const std::size_t rootLength = RootLength(directory);
    std::vector<std::string> chain{directory.substr(0, rootLength)};
    // Starts behind the root, whose own separators must not produce entries. Each later separator
    // ends one ancestor; `directory` itself has none at its end and is added after the loop. A
    // bare root gives a chain of one.
    for (std::size_t at = rootLength; at < directory.size(); ++at) {
        if (IsSeparator(directory[at]))
            chain.push_back(directory.substr(0, at));
    }
    if (directory.size() > rootLength)
        chain.push_back(directory);
    return chain;
}

std::string PathSyntax::LastPart(const std::string& path) const {
    for (std::size_t i = path.size(); i-- > 0;) {
        if (IsSeparator(path[i]) || (kind_ == Kind::kWindows && path[i] == kDriveColon))
            return path.substr(i + 1);
    }
    return path;
}

bool PathSyntax::Contains(const std::string& root, const std::string& path) const {
    if (path.size() < root.size() || !SameName(std::string_view(path).substr(0, root.size()), root))
        return false;
    // A matching prefix is not enough: "/a" must not contain "/ab", so the next character has to
    // be a separator. A root such as "/" already ends in one, and any path that starts with it
    // lies below it.
    return path.size() == root.size() || (!root.empty() && IsSeparator(root.back())) ||
           IsSeparator(path[root.size()]);
}

bool PathSyntax::SameName(std::string_view a, std::string_view b) const {
    return kind_ == Kind::kPosix ? a == b : SameTextAnyCase(a, b);
}

bool PathSyntax::SameTextAnyCase(std::string_view a, std::string_view b) const {
    if (kind_ == Kind::kWindows) {
        // The names as Windows holds them, UTF-16, with one separator for both.
        auto windowsText = [this](std::string_view text) {
            std::u16string wide = Utf8ToUtf16(text);
            std::replace(wide.begin(), wide.end(), char16_t{kPosixSeparator},
                         char16_t{kWindowsSeparator});
            return wide;
        };
        return SameWindowsName(windowsText(a), windowsText(b));
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (NextFoldedUtf8(a, i) != NextFoldedUtf8(b, j))
            return false;
    }
    // Texts are equal only if both ran out together; otherwise one is merely the beginning of the
    // other.
    return i == a.size() && j == b.size();
}

}  // namespace platform
