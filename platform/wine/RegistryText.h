// The text form of a Wine registry hive (user.reg), read into a model and written back. The
// model keeps every line's text as read, so writing an unchanged model gives the same bytes;
// value lines are decoded when asked, so that values can be looked up and replaced one by one.
// A hive can be a hundred megabytes with hundreds of thousands of keys, of which a lookup or an
// edit touches a few: the model holds the text once, and reading it only finds the key lines.
// Each key is a view of its key line and one of the text below it, split into lines when a
// lookup or an edit of that key asks for them; its path is decoded from the key line when
// asked, and compared with a path without being decoded where the key line is plain ASCII.
// Lines are views into the text (or into the text an edit made). The text is the document's
// source: held in memory, or a file that the model reads again where a lookup or an edit
// reaches, so that for a large hive it holds where each key is (some 40 bytes a key) rather
// than the text.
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
#include <functional>
#include <memory>
#include <optional>
#include <span>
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

// Where a document's text comes from: held in memory, or a file that is read again in the
// few places a lookup or an edit reaches, so that a hive of a hundred megabytes is never held
// whole.
class RegistrySource {
public:
    virtual ~RegistrySource() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads the bytes from `at` into all of `out`; false when they cannot be read as they were
    // when the document was read (a failed read, or a file changed since in its place).
    virtual bool Read(std::uint64_t at, std::span<char> out) const = 0;
    // The whole text when it is held in memory, which is then viewed rather than read.
    virtual std::optional<std::string_view> Held() const { return std::nullopt; }
};

// A source holding `text`, or the text that `owner` holds.
std::shared_ptr<const RegistrySource> HeldSource(std::string text);
std::shared_ptr<const RegistrySource> HeldSource(std::shared_ptr<const void> owner,
                                                 std::string_view text);

class RegistryDocument;

// A run of a document's text: `size` bytes of the document's source from `at`, or, when
// `held` is not empty, the bytes in memory that it views.
struct TextRun {
    std::uint64_t at = 0;
    std::uint64_t size = 0;
    std::string_view held;

    std::uint64_t Size() const { return held.empty() ? size : held.size(); }
};

// A key section: its "[...]" line and the lines below it up to the next key line. A key read
// from a document's source is the place of its text there, with the hashes of its path; its
// text is read when a lookup or an edit reaches it.
class RegistryKey {
public:
    RegistryKey() = default;
    // A key of the text `header` (the key line) and `body` (the text below it, up to the next
    // key line), held in memory that the caller keeps.
    RegistryKey(std::string_view header, std::string_view body);
    RegistryKey(const RegistryKey& other);
    RegistryKey& operator=(const RegistryKey& other);
    RegistryKey(RegistryKey&&) noexcept = default;
    RegistryKey& operator=(RegistryKey&&) noexcept = default;
    ~RegistryKey() = default;

    // The key line as read, line end included (empty when it can no longer be read).
    std::string_view Header() const;
    // The same, to be changed: an edit may end the line, never change the path it names.
    std::string_view& EditableHeader();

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
    friend class RegistryDocument;
    friend std::vector<TextRun> TextRuns(const RegistryDocument& document);
    friend std::optional<RegistryDocument> ParseRegistryText(
        std::shared_ptr<const RegistrySource> source);

    // The key's text once read (or made by an edit), for as long as the key lives.
    struct Text {
        std::shared_ptr<const std::string> bytes;  // what was read, for a source not held
        std::string_view header;
        std::vector<RegistryLine> lines;
        bool edited = false;  // the key's text is these lines now, not its place in the source
    };

    RegistryKey(const RegistrySource* source, std::uint64_t at, PathHashes hashes);

    // The key's text from its source: read (or viewed, when the source is held) once and kept.
    // nullptr when it cannot be read.
    const Text* Loaded() const;
    // The key line alone, for the comparison of paths: viewed in a held source, else read into
    // `scratch` and not kept, so that a lookup that compares many key lines keeps none of them.
    std::string_view HeaderForLookup(std::string& scratch) const;

    const RegistrySource* source_ = nullptr;  // where the text is; nullptr when text_ holds it
    std::uint64_t at_ = 0;                    // where the key line starts in the source
    std::uint64_t end_ = 0;                   // where the next key line starts, or the text ends
    PathHashes hashes_;
    // A pointer, which keeps the hundreds of thousands of keys of a large hive small.
    mutable std::unique_ptr<Text> text_;
};

class RegistryDocument {
public:
    std::vector<RegistryLine> preamble;  // the lines before the first key, signature included
    std::vector<RegistryKey> keys;

    // Keeps `text` for as long as the document or a copy of it lives, for the lines that an
    // edit adds or changes, and returns a view of it.
    std::string_view Keep(std::string text);

    // The text the document was read from; nullptr for a document read from nothing.
    const RegistrySource* Source() const { return source_.get(); }

private:
    friend std::optional<RegistryDocument> ParseRegistryText(
        std::shared_ptr<const RegistrySource> source);

    std::shared_ptr<const RegistrySource> source_;
    // What holds the texts the lines view: the edits'. Shared by copies.
    std::vector<std::shared_ptr<const void>> texts_;
};

// Reads a hive text, which the document keeps. nullopt when its first line is not the signature
// "WINE REGISTRY Version 2" (wineserver refuses such a file too), or when the source cannot be
// read. Lines that are not understood are kept as text only. A source that is not held is read
// a piece at a time: the document keeps where each key is, not its text.
std::optional<RegistryDocument> ParseRegistryText(std::shared_ptr<const RegistrySource> source);
// The same for a text held in memory.
std::optional<RegistryDocument> ParseRegistryText(std::string text);

// The document's text as the runs it is made of, in order: the places in the source that no
// edit changed, and the texts of the lines in memory. Runs that lie one behind the other are
// joined, so that an unchanged document is one run or two (its preamble, read into memory, and
// the rest of its source) and an edited one a few. Where the source is held, every run is
// held. The runs refer to the document's source and texts.
std::vector<TextRun> TextRuns(const RegistryDocument& document);

// The bytes of `runs` of `document`'s source, or the held ones, to `out` one piece after the
// other; false when the source cannot be read.
bool ReadRuns(const RegistrySource* source, std::span<const TextRun> runs,
              const std::function<void(std::string_view)>& out);

// The text of a document: every line's text, in order (empty when its source cannot be read).
std::string FormatRegistryText(const RegistryDocument& document);

// A value line in the form wineserver writes it, line end included.
std::string FormatValueLine(const RegistryValue& value);

// A key section in the form wineserver writes it for a key changed at `unixTime`: the key line
// "[path] time" and the "#time=" line with the same moment in Windows file time, each ended
// with `lineEnd`. Its text is kept by `document`.
RegistryKey MakeKeySection(RegistryDocument& document, std::u16string_view path,
                           std::int64_t unixTime, std::string_view lineEnd = "\n");

}  // namespace platform
