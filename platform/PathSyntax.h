// The path rules of one file system, as text: which characters separate folders, what a root
// looks like, whether names compare with regard to case. One set of rules serves POSIX paths
// ("/home/ann/logos") and Windows paths ("C:\Logos", "\\server\share\Logos"); the file browser
// (FileBrowser.h) says which one the host uses, and the tests run both anywhere.
//
// Paths here are absolute and clean: one separator between parts, no "." or "..", no trailing
// separator except on a root ("/", "C:\", "\\server\share\").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A typed path split at its last separator: the folder, made absolute, and the last part,
// which may be empty ("docs/" -> base/docs and "").
struct TypedPath {
    std::string directory;
    std::string last;
};

class PathSyntax {
public:
    static const PathSyntax& Posix();
    static const PathSyntax& Windows();
    // The rules of the system the program runs on.
    static const PathSyntax& Host();

    // The separator the program writes: "/" or "\".
    char Separator() const noexcept { return separator_; }
    // True for a separator the user may type: "/" on POSIX; "\" and "/" on Windows.
    bool IsSeparator(char c) const noexcept;

    // `directory`, a separator unless it already ends in one, and `name`.
    std::string Join(const std::string& directory, const std::string& name) const;

    // `text` made absolute against `base` (an absolute clean path) and cleaned: separators
    // normalised, repeated ones dropped, "." and ".." resolved by the text alone (".." at a
    // root stays at the root). On Windows "\x" is on the root of base's drive, and "D:x" is
    // below D:'s root ("C:x" below base when base is on C:).
    std::string Absolute(const std::string& base, const std::string& text) const;

    // A typed text split at its last separator, its folder made absolute against `base`. A
    // text without a separator is a last part in `base`.
    TypedPath SplitTyped(const std::string& base, const std::string& text) const;

    // The folders from the root down to `directory` itself: "/a/b" -> "/", "/a", "/a/b";
    // "C:\a" -> "C:\", "C:\a".
    std::vector<std::string> Chain(const std::string& directory) const;

    // The part behind the last separator (and, on Windows, behind a drive's colon).
    std::string LastPart(const std::string& path) const;

    // True when `path` is `root` or lies below it, by the file system's case rule.
    bool Contains(const std::string& root, const std::string& path) const;

    // Two names of one file or folder, by the file system's case rule: exact on POSIX,
    // without regard to case on Windows.
    bool SameName(std::string_view a, std::string_view b) const;

    // Two texts equal without regard to case, whatever the file system. On POSIX letters of
    // ASCII and Latin-1 fold; on Windows the UTF-8 texts compare as Windows' file systems
    // compare names (WindowsNames.h), and "/" and "\" are the same separator.
    bool SameTextAnyCase(std::string_view a, std::string_view b) const;

private:
    enum class Kind { kPosix, kWindows };
    explicit PathSyntax(Kind kind);

    std::size_t RootLength(std::string_view path) const;

    Kind kind_;
    char separator_;
};

}  // namespace platform
