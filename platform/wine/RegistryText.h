// The text form of a Wine registry hive (user.reg), read into a model and written back. The
// model keeps every line's text as read, so writing an unchanged model gives the same bytes;
// value lines are decoded when asked, so that values can be looked up and replaced one by one.
// A hive can be a hundred megabytes with hundreds of thousands of keys, of which a lookup or an
// edit touches a few: the model holds the text once, and reading it only finds the key lines.
// Each key is a view of its key line and one of the text below it, split into lines when a
// lookup or an edit of that key asks for them; its path is decoded from the key line when
// asked, and compared with a path without being decoded where the key line is plain ASCII.
// Lines are views into the text (or into the text an edit made), so the model takes little
// more memory than the file.
//
// The file, as wineserver writes it:
//
//   WINE REGISTRY Version 2                       signature, first line
//   ;; All keys relative to REGISTRY\\User\\S-... comment
//   #arch=win64                                   option
//                                                 blank line before every key
//   [Software\\U.S. Robotics\\Pilot Desktop\\Core] 1700000000
//   #time=1da2e3b4c5d6e7f                         key options: time, class, link
//   "Path"="C:\\Program Files\\Palm"              REG_SZ, escaped as below
//   @="default"                                   the key's unnamed value
//   "Install3"=dword:00000001                     REG_DWORD, 8 lower-case hex digits
//   "Flags"=hex:30,00,02,80,\                     REG_BINARY, continued after "\"
//     12,00                                       (lines wrap past column 76)
//   "Home"=str(2):"%USERPROFILE%"                 REG_EXPAND_SZ (str(7): REG_MULTI_SZ)
//   "List"=hex(7):61,00,00,00,00,00               any type N as hex(N):
//
// Names and strings are UTF-16 in the registry. In the file, "\\" and the quote (in key names
// "[" and "]") are escaped with a backslash, characters above 127 are written "\xNNNN" (fewer
// digits when no hex digit follows), control characters as C escapes ("\n") or octal;
// unescaped bytes above 127 are read as UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wine/KeyPathHashes.h"

namespace platform {

// Registry value types.
namespace reg_type {
inline constexpr std::uint32_t kSz = 1;
inline constexpr std::uint32_t kExpandSz = 2;
inline constexpr std::uint32_t kBinary = 3;
inline constexpr std::uint32_t kDword = 4;
inline constexpr std::uint32_t kMultiSz = 7;
}  // namespace reg_type

// The types whose data is UTF-16 text: REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ.
inline bool IsStringType(std::uint32_t type) {
    return type == reg_type::kSz || type == reg_type::kExpandSz || type == reg_type::kMultiSz;
}

// True when the last line of `text` ends with the "\" (white space may follow it) that
// continues a hex value on the next line.
bool EndsWithContinuation(std::string_view text);

// A value as the registry holds it.
struct RegistryValue {
    std::u16string name;  // empty for the key's unnamed value, written "@"
    std::uint32_t type = reg_type::kSz;
    std::vector<std::uint8_t> data;  // strings: UTF-16LE with their terminating zero
};

// One line of the file with its line end, or several when a value continues over lines. The
// text lives in the document the line belongs to.
struct RegistryLine {
    std::string_view text;

    // The value of a value line ("name"=... or @=...) that can be read; nullopt otherwise.
    std::optional<RegistryValue> Value() const;
};

class RegistryDocument;

// A key section: its "[...]" line and the lines below it up to the next key line.
class RegistryKey {
public:
    RegistryKey() = default;
    // `body`: the text below the key line, up to the next key line.
    RegistryKey(std::string_view header, std::string_view body);
    RegistryKey(const RegistryKey& other);
    RegistryKey& operator=(const RegistryKey& other);
    RegistryKey(RegistryKey&&) noexcept = default;
    RegistryKey& operator=(RegistryKey&&) noexcept = default;
    ~RegistryKey() = default;

    // The key line as read, line end included; an edit may end the line, never change the
    // path it names.
    std::string_view header;

    // The hashes of the key's path (KeyPathHashes.h): a lookup compares them first, without
    // reading the key line.
    using PathHashes = KeyPathHashes;

    // A path looked for among the keys, its hashes worked out once for all of them.
    struct Lookup {
        explicit Lookup(std::u16string_view path);
        std::u16string_view path;
        PathHashes hashes;
        bool hasTop;  // two components or more
    };

    // The key's path, components separated by a single "\", decoded from the key line.
    std::u16string Path() const;
    // True when the path is the one looked for (names compare case-insensitively, as in the
    // registry).
    bool HasPath(const Lookup& lookup) const;
    // True when the path is the one looked for or lies below it.
    bool IsAtOrBelow(const Lookup& lookup) const;

    // The lines below the key line.
    std::vector<RegistryLine> Lines() const;
    // The same lines, to be changed or added to: split from the text once, kept from then on.
    std::vector<RegistryLine>& EditableLines();

private:
    friend std::vector<std::string_view> TextRuns(const RegistryDocument& document);
    friend std::optional<RegistryDocument> ParseRegistryText(std::shared_ptr<const void> owner,
                                                             std::string_view text);

    RegistryKey(std::string_view header, std::string_view body, PathHashes hashes);

    std::string_view body_;  // the text below the key line until EditableLines() splits it
    // The lines once EditableLines() has split them; a pointer, which keeps the hundreds of
    // thousands of keys of a large hive small enough to go through quickly.
    std::unique_ptr<std::vector<RegistryLine>> lines_;
    PathHashes hashes_;
};

class RegistryDocument {
public:
    std::vector<RegistryLine> preamble;  // the lines before the first key, signature included
    std::vector<RegistryKey> keys;

    // Keeps `text` for as long as the document or a copy of it lives, for the lines that an
    // edit adds or changes, and returns a view of it.
    std::string_view Keep(std::string text);
    // Keeps `owner`, which holds `text`, likewise.
    std::string_view Keep(std::shared_ptr<const void> owner, std::string_view text);

private:
    // What holds the texts the lines view: the file's text, then the edits'. Shared by copies.
    std::vector<std::shared_ptr<const void>> texts_;
};

// Reads a hive text, which the document keeps. nullopt when its first line is not the signature
// "WINE REGISTRY Version 2" (wineserver refuses such a file too). Lines that are not understood
// are kept as text only.
std::optional<RegistryDocument> ParseRegistryText(std::string text);
// The same for `text` held by `owner`, which the document keeps instead of a copy.
std::optional<RegistryDocument> ParseRegistryText(std::shared_ptr<const void> owner,
                                                  std::string_view text);

// The text of a document: every line's text, in order.
std::string FormatRegistryText(const RegistryDocument& document);

// The same text as the runs of bytes it is made of, in order: each run joins the lines that lie
// one behind the other in memory, so an unchanged document is one run and an edited one a few.
// The runs view the document's texts.
std::vector<std::string_view> TextRuns(const RegistryDocument& document);

// True when the document's text is `text`, byte for byte (as FormatRegistryText(document) ==
// text, without building that text).
bool HasText(const RegistryDocument& document, std::string_view text);

// A value line in the form wineserver writes it, line end included.
std::string FormatValueLine(const RegistryValue& value);

// A key section in the form wineserver writes it for a key changed at `unixTime`: the key line
// "[path] time" and the "#time=" line with the same moment in Windows file time, each ended
// with `lineEnd`. Its text is kept by `document`.
RegistryKey MakeKeySection(RegistryDocument& document, std::u16string_view path,
                           std::int64_t unixTime, std::string_view lineEnd = "\n");

}  // namespace platform
