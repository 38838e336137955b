#include "platform/wine/RegistryText.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>

#include "platform/LittleEndian.h"
#include "platform/SideBySide.h"
#include "platform/TextEncoding.h"

namespace platform {

namespace {

constexpr std::string_view kSignature = "WINE REGISTRY Version 2";
// wineserver breaks hex data after the comma that takes a line past this column.
constexpr int kHexWrapColumn = 76;
constexpr std::string_view kHexContinuation = "\\\n  ";
// Seconds from 1601-01-01 (Windows file time) to 1970-01-01 (Unix time), and file time ticks.
constexpr std::int64_t kSeconds1601To1970 = 11644473600;
constexpr std::int64_t kFileTimeTicksPerSecond = 10000000;

// Escapes C style, by control character; "." where the character is written in octal.
constexpr std::string_view kControlEscapes = ".......abtnvfr.............e....";

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsOctalDigit(char c) {
    return c >= '0' && c <= '7';
}
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

std::size_t SkipSpaces(std::string_view s, std::size_t i) {
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    return i;
}

// The line without its line end.
std::string_view Content(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

// Reads an escaped string from `s` at `i` up to the unescaped `end` character. On success
// returns the string and sets `i` behind the end character.
std::optional<std::u16string> ParseEscaped(std::string_view s, std::size_t& i, char end) {
    std::u16string out;
    std::string pending;  // unescaped bytes, decoded as UTF-8 together
    auto flush = [&] {
        if (!pending.empty()) {
            out += Utf8ToUtf16(pending);
            pending.clear();
        }
    };
    // ASCII in front of any other byte stands for itself, whatever follows: it goes straight
    // out, and only the bytes from the first one above 127 on wait to be decoded together.
    auto take = [&](char c) {
        if (pending.empty() && static_cast<unsigned char>(c) < 0x80)
            out += static_cast<char16_t>(c);
        else
            pending += c;
    };
    while (i < s.size() && s[i] != end) {
        if (s[i] != '\\') {
            take(s[i++]);
            continue;
        }
        ++i;
        if (i >= s.size())
            break;
        char c = s[i];
        auto escape = kControlEscapes.find(c);
        if (c != '.' && escape != std::string_view::npos) {
            flush();
            out += static_cast<char16_t>(escape);
            ++i;
        } else if (c == 'x') {
            flush();
            ++i;
            if (i >= s.size() || !IsHexDigit(s[i])) {
                out += u'x';
                continue;
            }
            unsigned value = 0;
            for (int digits = 0; digits < 4 && i < s.size() && IsHexDigit(s[i]); ++digits) {
                value = value * 16 + HexValue(s[i++]);
            }
            out += static_cast<char16_t>(value);
        } else if (IsOctalDigit(c)) {
            flush();
            unsigned value = 0;
            for (int digits = 0; digits < 3 && i < s.size() && IsOctalDigit(s[i]); ++digits) {
                value = value * 8 + (s[i++] - '0');
            }
            out += static_cast<char16_t>(value);
        } else {
            take(s[i++]);  // any other escaped character stands for itself
        }
    }
    if (i >= s.size())
        return std::nullopt;
    flush();
    ++i;
    return out;
}

// Writes `text` escaped; `quote1` and `quote2` are the characters that end such a string.
std::string Escape(std::u16string_view text, char quote1, char quote2) {
    std::string out;
    char buffer[16];
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        bool nextIsHex = i + 1 < text.size() && text[i + 1] < 128 && IsHexDigit(char(text[i + 1]));
        bool nextIsOctal = i + 1 < text.size() && text[i + 1] >= u'0' && text[i + 1] <= u'7';
        if (c > 127) {
            std::snprintf(buffer, sizeof buffer, nextIsHex ? "\\x%04x" : "\\x%x", unsigned(c));
            out += buffer;
        } else if (c < 32) {
            if (c == 0 && i + 1 == text.size())
                continue;  // the terminator is implied
            if (kControlEscapes[c] != '.') {
                out += '\\';
                out += kControlEscapes[c];
            } else {
                std::snprintf(buffer, sizeof buffer, nextIsOctal ? "\\%03o" : "\\%o", unsigned(c));
                out += buffer;
            }
        } else {
            if (c == '\\' || c == quote1 || c == quote2)
                out += '\\';
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::vector<std::uint8_t> Utf16Bytes(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

// How a value's data is written: the text before the data and how the data is read.
enum class DataForm { kString, kDword, kHex };

struct TypePrefix {
    std::string_view text;
    std::uint32_t type;
    DataForm form;
};

constexpr TypePrefix kTypePrefixes[] = {
    {"\"", reg_type::kSz, DataForm::kString},
    {"str:\"", reg_type::kSz, DataForm::kString},
    {"str(2):\"", reg_type::kExpandSz, DataForm::kString},
    {"str(7):\"", reg_type::kMultiSz, DataForm::kString},
    {"hex:", reg_type::kBinary, DataForm::kHex},
    {"dword:", reg_type::kDword, DataForm::kDword},
};
constexpr std::string_view kHexTypePrefix = "hex(";
constexpr std::string_view kHexTypeSuffix = "):";

// Reads the type in front of a value's data at `i`; moves `i` behind it.
std::optional<std::pair<std::uint32_t, DataForm>> ParseType(std::string_view s, std::size_t& i) {
    std::string_view rest = s.substr(i);
    for (const auto& prefix : kTypePrefixes) {
        if (rest.starts_with(prefix.text)) {
            i += prefix.text.size();
            return std::pair(prefix.type, prefix.form);
        }
    }
    if (!rest.starts_with(kHexTypePrefix))
        return std::nullopt;
    std::size_t j = kHexTypePrefix.size();
    std::uint64_t type = 0;
    std::size_t firstDigit = j;
    while (j < rest.size() && IsHexDigit(rest[j]) && type <= 0xFFFFFFFF) {
        type = type * 16 + HexValue(rest[j++]);
    }
    if (j == firstDigit || type > 0xFFFFFFFF || !rest.substr(j).starts_with(kHexTypeSuffix)) {
        return std::nullopt;
    }
    i += j + kHexTypeSuffix.size();
    return std::pair(static_cast<std::uint32_t>(type), DataForm::kHex);
}

// Reads comma-separated hex bytes, which may continue on the next line after a "\".
std::optional<std::vector<std::uint8_t>> ParseHex(std::string_view s, std::size_t i) {
    std::vector<std::uint8_t> data;
    for (;;) {
        i = SkipSpaces(s, i);
        if (i >= s.size())
            return data;
        if (s[i] == '\\') {  // continuation: the data goes on after the line break
            ++i;
            continue;
        }
        if (!IsHexDigit(s[i]))
            return std::nullopt;
        unsigned value = 0;
        while (i < s.size() && IsHexDigit(s[i])) {
            value = value * 16 + HexValue(s[i++]);
            if (value > 0xFF)
                return std::nullopt;
        }
        data.push_back(static_cast<std::uint8_t>(value));
        i = SkipSpaces(s, i);
        if (i < s.size() && s[i] == ',')
            ++i;
    }
}

std::optional<std::uint32_t> ParseDword(std::string_view s, std::size_t i) {
    constexpr int kMaxDigits = 8;
    std::uint32_t value = 0;
    int digits = 0;
    while (i < s.size() && IsHexDigit(s[i]) && digits < kMaxDigits) {
        value = value * 16 + HexValue(s[i++]);
        ++digits;
    }
    if (digits == 0 || (i < s.size() && IsHexDigit(s[i])))
        return std::nullopt;
    if (SkipSpaces(s, i) != s.size())
        return std::nullopt;
    return value;
}

// The start of a value line's data form, to know whether it may continue on the next line.
bool StartsHexValue(std::string_view content) {
    std::size_t i = SkipSpaces(content, 0);
    if (i >= content.size())
        return false;
    if (content[i] == '@') {
        ++i;
    } else if (!ParseEscaped(content, ++i, '"')) {
        return false;
    }
    i = SkipSpaces(content, i);
    if (i >= content.size() || content[i] != '=')
        return false;
    i = SkipSpaces(content, i + 1);
    auto type = ParseType(content, i);
    return type && type->second == DataForm::kHex;
}

std::optional<RegistryValue> ParseValue(std::string_view line) {
    std::string_view s = Content(line);
    RegistryValue value;
    std::size_t i = SkipSpaces(s, 0);
    if (i >= s.size())
        return std::nullopt;
    if (s[i] == '@') {
        ++i;
    } else {
        ++i;
        auto name = ParseEscaped(s, i, '"');
        if (!name)
            return std::nullopt;
        value.name = *name;
    }
    i = SkipSpaces(s, i);
    if (i >= s.size() || s[i] != '=')
        return std::nullopt;
    i = SkipSpaces(s, i + 1);
    auto type = ParseType(s, i);
    if (!type)
        return std::nullopt;
    value.type = type->first;
    switch (type->second) {
        case DataForm::kString: {
            auto text = ParseEscaped(s, i, '"');
            if (!text)
                return std::nullopt;
            value.data = Utf16Bytes(*text + u'\0');
            break;
        }
        case DataForm::kDword: {
            auto number = ParseDword(s, i);
            if (!number)
                return std::nullopt;
            for (int shift = 0; shift < 32; shift += 8) {
                value.data.push_back(static_cast<std::uint8_t>(*number >> shift));
            }
            break;
        }
        case DataForm::kHex: {
            auto data = ParseHex(s, i);
            if (!data)
                return std::nullopt;
            value.data = std::move(*data);
            break;
        }
    }
    return value;
}

// Where the path of a key line starts: behind its "[".
std::size_t PathStart(std::string_view content) {
    return SkipSpaces(content, 0) + 1;
}

std::optional<std::u16string> ParseKeyPath(std::string_view line) {
    std::string_view s = Content(line);
    std::size_t i = PathStart(s);
    return ParseEscaped(s, i, ']');
}

// FoldCase, with the common case of ASCII worked out here: every key line whose hashes match a
// lookup's is compared through here.
char16_t Fold(char16_t c) {
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c;
    return FoldCase(c);
}

// A step along a key line's path while it is plain (ASCII, with "\\" for a backslash), as
// key paths mostly are: a character, the closing "]", or the first other escape or byte above
// 127, from where the path must be decoded.
enum class PlainStep { kCharacter, kEnd, kNotPlain };

// Reads the step at `i`, moving `i` past a character and setting `c` to it.
PlainStep NextPlainCharacter(std::string_view s, std::size_t& i, char16_t& c) {
    c = static_cast<unsigned char>(s[i]);
    if (c == u']')
        return PlainStep::kEnd;
    if (c == u'\\' && i + 1 < s.size() && s[i + 1] == '\\') {
        i += 2;
        return PlainStep::kCharacter;
    }
    if (c == u'\\' || c >= 0x80)
        return PlainStep::kNotPlain;
    ++i;
    return PlainStep::kCharacter;
}

// The hashes of a key line's path; nullopt when the line is no key line, no "]" closing its
// path (as ParseKeyPath reads it). A plain path is hashed as it stands; any other is decoded.
std::optional<RegistryKey::PathHashes> KeyLineHashes(std::string_view line) {
    const std::string_view s = Content(line);
    if (const std::size_t start = PathStart(s); start <= s.size()) {
        if (const auto hashes = HashPlainKeyPath(s.substr(start)))
            return hashes;
    }
    const std::optional<std::u16string> path = ParseKeyPath(line);
    if (!path)
        return std::nullopt;
    return HashKeyPath(*path);
}

enum class PathRelation { kSame, kBelow, kOther };

// How the path of a key line relates to `path`: the same key, a key below it, or another.
// A plain path is compared as it stands; any other is decoded.
PathRelation RelationOf(std::string_view header, std::u16string_view path) {
    const std::string_view s = Content(header);
    std::size_t j = 0;  // characters of `path` matched
    for (std::size_t i = PathStart(s); i < s.size();) {
        char16_t c = 0;
        const PlainStep step = NextPlainCharacter(s, i, c);
        if (step == PlainStep::kEnd)
            return j == path.size() ? PathRelation::kSame : PathRelation::kOther;
        if (step == PlainStep::kNotPlain)
            break;
        if (j == path.size())
            return c == u'\\' ? PathRelation::kBelow : PathRelation::kOther;
        if (Fold(c) != Fold(path[j]))
            return PathRelation::kOther;
        ++j;
    }
    const std::optional<std::u16string> decoded = ParseKeyPath(header);
    if (!decoded)
        return PathRelation::kOther;
    const std::u16string_view key = *decoded;
    if (EqualsIgnoreCase(key, path))
        return PathRelation::kSame;
    if (key.size() > path.size() && key[path.size()] == u'\\' &&
        EqualsIgnoreCase(key.substr(0, path.size()), path))
        return PathRelation::kBelow;
    return PathRelation::kOther;
}

// The line that starts at `at`, with its line end; the last one may have none.
std::string_view LineAt(std::string_view text, std::size_t at) {
    auto end = text.find('\n', at);
    return text.substr(at, end == std::string_view::npos ? std::string_view::npos : end + 1 - at);
}

// The first character of the line that is not white space; '\0' when there is none.
char FirstCharacter(std::string_view line) {
    std::string_view content = Content(line);
    std::size_t start = SkipSpaces(content, 0);
    return start < content.size() ? content[start] : '\0';
}

// True when the line starts a hex value that its "\" continues on the next line: the lines it
// continues on belong to it, whatever they hold.
bool StartsContinuedValue(std::string_view line) {
    const char first = FirstCharacter(line);
    return (first == '"' || first == '@') && EndsWithContinuation(line) &&
           StartsHexValue(Content(line));
}

// The lines of a text that holds no key line (a key's body, the preamble), a continued hex
// value being one line with all it continues on.
std::vector<RegistryLine> SplitLines(std::string_view text) {
    std::vector<RegistryLine> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::string_view line = LineAt(text, at);
        if (StartsContinuedValue(line)) {
            std::size_t end = at + line.size();
            for (std::string_view last = line; EndsWithContinuation(last) && end < text.size();) {
                last = LineAt(text, end);
                end += last.size();
            }
            line = text.substr(at, end - at);
        }
        lines.push_back({line});
        at += line.size();
    }
    return lines;
}

// The key lines of a hive text, read from line `from` on: the lines whose first character
// that is not white space is "[", whose path a "]" closes, and that no continued hex value
// above them takes in. Found by looking for "[" rather than line by line; whether a continued
// value takes a line in is found looking back from it, over the lines that end in "\", up to
// the line found before at most.
// Calls `found(start, line, hashes)` for each, in order.
template <typename Found>
void FindKeyLines(std::string_view text, std::size_t from, const Found& found) {
    std::size_t lastEnd = std::string_view::npos;  // the end of the last line that starts with "["
    bool lastContinues = false;  // a continued value takes in the line behind that one
    for (std::size_t at = text.find('[', from); at != std::string_view::npos;
         at = text.find('[', at)) {
        std::size_t start = at;
        while (start > from && text[start - 1] != '\n' && IsSpace(text[start - 1]))
            --start;
        if (start > from && text[start - 1] != '\n') {
            ++at;  // "[" within a line
            continue;
        }
        const std::string_view line = LineAt(text, start);

        bool continued = false;
        for (std::size_t next = start; next > from;) {
            if (next == lastEnd) {
                continued = lastContinues;
                break;
            }
            // The line above ends at next - 1, with its "\n".
            std::size_t end = next - 1;
            while (end > from && text[end - 1] != '\n' && IsSpace(text[end - 1]))
                --end;
            if (end == from || text[end - 1] != '\\')
                break;
            const std::size_t lineStart = text.rfind('\n', end - 1);
            const std::size_t above = lineStart == std::string_view::npos ? 0 : lineStart + 1;
            if (StartsContinuedValue(text.substr(above, next - above))) {
                continued = true;
                break;
            }
            next = above;
        }

        if (!continued) {
            if (const auto hashes = KeyLineHashes(line))
                found(start, line, *hashes);
        }
        lastEnd = start + line.size();
        lastContinues = continued && EndsWithContinuation(line);
        at = lastEnd;
    }
}

// The start of the first line at or after `at` that no continued value can take in: the line
// above it does not end in "\", so a search for key lines can start there as if from the
// top. npos when there is none.
std::size_t SplitPoint(std::string_view text, std::size_t at) {
    for (std::size_t end = text.find('\n', at); end != std::string_view::npos;
         end = text.find('\n', end + 1)) {
        std::size_t last = end;
        while (last > 0 && text[last - 1] != '\n' && IsSpace(text[last - 1]))
            --last;
        if ((last == 0 || text[last - 1] != '\\') && end + 1 < text.size())
            return end + 1;
    }
    return std::string_view::npos;
}

}  // namespace

bool EndsWithContinuation(std::string_view text) {
    // Looked at from the end, over the white space of the last line only: a line can be
    // megabytes long.
    const std::string_view content = Content(text);
    std::size_t end = content.size();
    while (end > 0 && content[end - 1] != '\n' && IsSpace(content[end - 1]))
        --end;
    return end > 0 && content[end - 1] == '\\';
}

std::optional<RegistryValue> RegistryLine::Value() const {
    char first = FirstCharacter(text);
    if (first != '"' && first != '@')
        return std::nullopt;
    return ParseValue(text);
}

namespace {

// A text held in memory, by `owner`.
class HeldText : public RegistrySource {
public:
    HeldText(std::shared_ptr<const void> owner, std::string_view text)
        : owner_(std::move(owner)), text_(text) {}
    std::uint64_t Size() const override { return text_.size(); }
    bool Read(std::uint64_t at, std::span<char> out) const override {
        if (at > text_.size() || out.size() > text_.size() - at)
            return false;
        std::copy_n(text_.data() + at, out.size(), out.data());
        return true;
    }
    std::optional<std::string_view> Held() const override { return text_; }

private:
    std::shared_ptr<const void> owner_;
    std::string_view text_;
};

// A source's text is read a piece of this size at a time; a piece grows (doubling) while
// no place in it lets the search for key lines stop there.
constexpr std::size_t kPiece = std::size_t{1} << 20;
// A key line is read this much at a time for the comparison of paths: most are shorter.
constexpr std::size_t kKeyLinePiece = 256;

// Memory to read pieces into, not filled with zeros first, grown as asked.
class PieceBuffer {
public:
    std::span<char> Take(std::size_t size) {
        if (size > capacity_) {
            data_ = std::make_unique_for_overwrite<char[]>(size);
            capacity_ = size;
        }
        return {data_.get(), size};
    }

private:
    std::unique_ptr<char[]> data_;
    std::size_t capacity_ = 0;
};

// The start of the last line of `text` (which starts a line) that no continued value can take
// in from above: the line above it does not end in "\". npos when there is none. The line that
// starts there may go on past the end of `text`.
std::size_t LastSplitPoint(std::string_view text) {
    for (std::size_t end = text.rfind('\n'); end != std::string_view::npos;
         end = end == 0 ? std::string_view::npos : text.rfind('\n', end - 1)) {
        std::size_t last = end;
        while (last > 0 && text[last - 1] != '\n' && IsSpace(text[last - 1]))
            --last;
        // At the start of the text the line starts there (the text starts a line).
        if (last == 0 || text[last - 1] != '\\')
            return end + 1;
    }
    return std::string_view::npos;
}

// Finds the keys whose key lines start in [from, to) of `source`, which starts a line that no
// continued value above takes in, and gives each one's start and hashes to `found`, in order.
// A held source is searched in place; another is read a piece at a time, each ending where no
// continued value reaches across, so that each piece is searched as if from the top. False
// when the source cannot be read.
bool FindKeys(const RegistrySource& source, std::uint64_t from, std::uint64_t to,
              const std::function<void(std::uint64_t, RegistryKey::PathHashes)>& found) {
    const std::optional<std::string_view> held = source.Held();
    PieceBuffer buffer;
    std::size_t want = kPiece;
    for (std::uint64_t at = from; at < to;) {
        std::string_view piece;
        if (held) {
            piece = held->substr(at, to - at);
        } else {
            const std::span<char> read =
                buffer.Take(static_cast<std::size_t>(std::min<std::uint64_t>(want, to - at)));
            if (!source.Read(at, read))
                return false;
            piece = {read.data(), read.size()};
        }
        std::size_t end = piece.size();
        if (at + piece.size() < to) {
            end = LastSplitPoint(piece);
            if (end == std::string_view::npos) {
                want *= 2;  // one line, or lines continued, longer than the piece
                continue;
            }
        }
        FindKeyLines(piece.substr(0, end), 0,
                     [&](std::size_t start, std::string_view, RegistryKey::PathHashes hashes) {
                         found(at + start, hashes);
                     });
        at += end;
        want = kPiece;
    }
    return true;
}

// The first `size` bytes of `source` from `at`, read; nullopt when they cannot be.
std::optional<std::string> ReadText(const RegistrySource& source, std::uint64_t at,
                                    std::uint64_t size) {
    if (const auto held = source.Held())
        return std::string(held->substr(at, size));
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!source.Read(at, text))
        return std::nullopt;
    return text;
}

// The start of the first line at or after `at` in `source` that no continued value can take
// in (SplitPoint); npos when there is none. Read a piece at a time from the start of the line
// `at` is in.
std::uint64_t SourceSplitPoint(const RegistrySource& source, std::uint64_t from, std::uint64_t at) {
    if (const auto held = source.Held())
        return SplitPoint(*held, at);
    // Back to the start of the line, so that the line above each line end is seen whole.
    std::uint64_t lineStart = at;
    PieceBuffer buffer;
    while (lineStart > from) {
        const std::uint64_t back = std::min<std::uint64_t>(kKeyLinePiece, lineStart - from);
        const std::span<char> read = buffer.Take(static_cast<std::size_t>(back));
        if (!source.Read(lineStart - back, read))
            return std::string_view::npos;
        const std::string_view piece(read.data(), read.size());
        const std::size_t newline = piece.rfind('\n');
        if (newline != std::string_view::npos) {
            lineStart -= back - newline - 1;
            break;
        }
        lineStart -= back;
    }
    for (std::size_t want = kPiece; lineStart < source.Size(); want *= 2) {
        const std::uint64_t size = std::min<std::uint64_t>(want, source.Size() - lineStart);
        const std::span<char> read = buffer.Take(static_cast<std::size_t>(size));
        if (!source.Read(lineStart, read))
            return std::string_view::npos;
        const std::string_view piece(read.data(), read.size());
        const std::size_t split = SplitPoint(piece, static_cast<std::size_t>(at - lineStart));
        if (split != std::string_view::npos)
            return lineStart + split;
        if (lineStart + size == source.Size())
            break;
    }
    return std::string_view::npos;
}

}  // namespace

std::shared_ptr<const RegistrySource> HeldSource(std::string text) {
    auto kept = std::make_shared<const std::string>(std::move(text));
    const std::string_view view = *kept;
    return std::make_shared<HeldText>(std::move(kept), view);
}

std::shared_ptr<const RegistrySource> HeldSource(std::shared_ptr<const void> owner,
                                                 std::string_view text) {
    return std::make_shared<HeldText>(std::move(owner), text);
}

RegistryKey::RegistryKey(std::string_view header, std::string_view body)
    : hashes_(KeyLineHashes(header).value_or(PathHashes{})),
      text_(std::make_unique<Text>(Text{nullptr, header, SplitLines(body), true})) {}

RegistryKey::RegistryKey(const RegistrySource* source, std::uint64_t at, PathHashes hashes)
    : source_(source), at_(at), end_(at), hashes_(hashes) {}

RegistryKey::RegistryKey(const RegistryKey& other)
    : source_(other.source_),
      at_(other.at_),
      end_(other.end_),
      hashes_(other.hashes_),
      text_(other.text_ ? std::make_unique<Text>(*other.text_) : nullptr) {}

RegistryKey& RegistryKey::operator=(const RegistryKey& other) {
    if (this != &other)
        *this = RegistryKey(other);
    return *this;
}

const RegistryKey::Text* RegistryKey::Loaded() const {
    if (text_ || !source_)
        return text_.get();
    std::shared_ptr<const std::string> bytes;
    std::string_view text;
    if (const auto held = source_->Held()) {
        text = held->substr(at_, end_ - at_);
    } else {
        auto read = ReadText(*source_, at_, end_ - at_);
        if (!read)
            return nullptr;
        bytes = std::make_shared<const std::string>(std::move(*read));
        text = *bytes;
    }
    const std::string_view header = LineAt(text, 0);
    text_ = std::make_unique<Text>(
        Text{std::move(bytes), header, SplitLines(text.substr(header.size())), false});
    return text_.get();
}

std::string_view RegistryKey::HeaderForLookup(std::string& scratch) const {
    if (text_ || !source_) {
        const Text* text = Loaded();
        return text ? text->header : std::string_view();
    }
    if (const auto held = source_->Held())
        return LineAt(held->substr(at_, end_ - at_), 0);
    for (std::uint64_t size = std::min<std::uint64_t>(kKeyLinePiece, end_ - at_);;
         size = std::min<std::uint64_t>(size * 2, end_ - at_)) {
        scratch.resize(static_cast<std::size_t>(size));
        if (!source_->Read(at_, scratch))
            return {};
        if (scratch.find('\n') != std::string::npos || size == end_ - at_)
            return LineAt(scratch, 0);
    }
}

std::string_view RegistryKey::Header() const {
    const Text* text = Loaded();
    return text ? text->header : std::string_view();
}

std::string_view& RegistryKey::EditableHeader() {
    EditableLines();
    return text_->header;
}

std::u16string RegistryKey::Path() const {
    return ParseKeyPath(Header()).value_or(std::u16string());
}

RegistryKey::Lookup::Lookup(std::u16string_view path)
    : path(path),
      hashes(HashKeyPath(path)),
      hasTop(path.find(u'\\') != std::u16string_view::npos) {}

bool RegistryKey::HasPath(const Lookup& lookup) const {
    if (lookup.hashes.path != hashes_.path)
        return false;
    std::string scratch;
    return RelationOf(HeaderForLookup(scratch), lookup.path) == PathRelation::kSame;
}

bool RegistryKey::IsAtOrBelow(const Lookup& lookup) const {
    if (lookup.hasTop && lookup.hashes.top != hashes_.top)
        return false;
    std::string scratch;
    return RelationOf(HeaderForLookup(scratch), lookup.path) != PathRelation::kOther;
}

std::vector<RegistryLine> RegistryKey::Lines() const {
    const Text* text = Loaded();
    return text ? text->lines : std::vector<RegistryLine>();
}

std::vector<RegistryLine>& RegistryKey::EditableLines() {
    if (!Loaded())  // a key that can no longer be read is edited as one without lines
        text_ = std::make_unique<Text>();
    text_->edited = true;
    return text_->lines;
}

std::string_view RegistryDocument::Keep(std::string text) {
    auto kept = std::make_shared<const std::string>(std::move(text));
    texts_.push_back(kept);
    return *kept;
}

std::optional<RegistryDocument> ParseRegistryText(std::string text) {
    return ParseRegistryText(HeldSource(std::move(text)));
}

std::optional<RegistryDocument> ParseRegistryText(std::shared_ptr<const RegistrySource> source) {
    RegistryDocument document;
    const std::uint64_t size = source->Size();
    // The signature line, read a piece at a time until its line end.
    std::string signatureLine;
    for (std::uint64_t want = kKeyLinePiece;; want *= 2) {
        const auto read = ReadText(*source, 0, std::min(want, size));
        if (!read)
            return std::nullopt;
        signatureLine = LineAt(*read, 0);
        if (signatureLine.size() < read->size() || read->size() == size)
            break;
    }
    const std::string_view signature = Content(signatureLine);
    if (size == 0 || !signature.starts_with(kSignature) ||
        SkipSpaces(signature, kSignature.size()) != signature.size()) {
        return std::nullopt;
    }

    // The list of keys is reserved at once, for as many as a text of this size may hold with
    // sections of a typical size: reserved memory that stays unused is never touched, and a
    // text with more keys makes the list grow as usual.
    constexpr std::size_t kTypicalSectionSize = 256;
    const RegistrySource* const from = source.get();
    std::vector<RegistryKey>& keys = document.keys;
    auto add = [from, &keys](std::uint64_t at, RegistryKey::PathHashes hashes) {
        if (!keys.empty())
            keys.back().end_ = at;
        keys.push_back(RegistryKey(from, at, hashes));
    };

    // A large text is searched in two halves side by side, split where no continued value can
    // take a key line of the second half in.
    const std::uint64_t first = signatureLine.size();
    const std::uint64_t split =
        size >= kWorthASecondThread
            ? SourceSplitPoint(*source, first, std::max<std::uint64_t>(first, size / 2))
            : std::string_view::npos;
    bool read = true;
    keys.reserve(static_cast<std::size_t>(size / kTypicalSectionSize));
    if (split == std::string_view::npos) {
        read = FindKeys(*source, first, size, add);
    } else {
        // The second half's keys wait as their starts and hashes only, less than half the size
        // of a key: memory a process touches for the first time costs more than the search
        // (a hundred megabytes hold some 300 000 keys).
        struct Found {
            std::uint64_t at;
            RegistryKey::PathHashes hashes;
        };
        std::vector<Found> secondHalf;
        secondHalf.reserve(static_cast<std::size_t>((size - split) / kTypicalSectionSize));
        bool secondRead = true;
        RunSideBySide([&] { read = FindKeys(*source, first, split, add); },
                      [&] {
                          secondRead = FindKeys(*source, split, size,
                                                [&](std::uint64_t at, RegistryKey::PathHashes h) {
                                                    secondHalf.push_back({at, h});
                                                });
                      });
        read = read && secondRead;
        for (const Found& key : secondHalf)
            add(key.at, key.hashes);
    }
    if (!read)
        return std::nullopt;
    if (!document.keys.empty())
        document.keys.back().end_ = size;

    // The preamble, up to the first key line, is read into memory: it is small, and an edit of
    // a hive without keys adds to it.
    const std::uint64_t firstKey = document.keys.empty() ? size : document.keys.front().at_;
    std::string_view text;
    if (const auto held = source->Held()) {
        text = held->substr(0, firstKey);
    } else if (auto preamble = ReadText(*source, 0, firstKey)) {
        text = document.Keep(std::move(*preamble));
    } else {
        return std::nullopt;
    }
    document.preamble.push_back({text.substr(0, signatureLine.size())});
    for (const RegistryLine& line : SplitLines(text.substr(signatureLine.size())))
        document.preamble.push_back(line);
    document.source_ = std::move(source);
    return document;
}

std::vector<TextRun> TextRuns(const RegistryDocument& document) {
    std::vector<TextRun> runs;
    const RegistrySource* source = document.Source();
    const std::optional<std::string_view> held =
        source ? source->Held() : std::optional<std::string_view>();
    auto addHeld = [&runs](std::string_view part) {
        if (part.empty())
            return;
        if (!runs.empty() && !runs.back().held.empty() &&
            runs.back().held.data() + runs.back().held.size() == part.data()) {
            runs.back().held =
                std::string_view(runs.back().held.data(), runs.back().held.size() + part.size());
        } else {
            runs.push_back({0, 0, part});
        }
    };
    auto addPlace = [&](std::uint64_t at, std::uint64_t size) {
        if (size == 0)
            return;
        if (held) {
            addHeld(held->substr(at, size));
        } else if (!runs.empty() && runs.back().held.empty() &&
                   runs.back().at + runs.back().size == at) {
            runs.back().size += size;
        } else {
            runs.push_back({at, size, {}});
        }
    };
    for (const auto& line : document.preamble)
        addHeld(line.text);
    for (const auto& key : document.keys) {
        if (key.text_ && key.text_->edited) {
            addHeld(key.text_->header);
            for (const auto& line : key.text_->lines)
                addHeld(line.text);
        } else if (key.source_) {
            addPlace(key.at_, key.end_ - key.at_);
        }
    }
    return runs;
}

bool ReadRuns(const RegistrySource* source, std::span<const TextRun> runs,
              const std::function<void(std::string_view)>& out) {
    PieceBuffer buffer;
    for (const TextRun& run : runs) {
        if (!run.held.empty()) {
            out(run.held);
            continue;
        }
        if (!source)
            return false;
        for (std::uint64_t done = 0; done < run.size;) {
            const std::span<char> piece = buffer.Take(
                static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, run.size - done)));
            if (!source->Read(run.at + done, piece))
                return false;
            out({piece.data(), piece.size()});
            done += piece.size();
        }
    }
    return true;
}

std::string FormatRegistryText(const RegistryDocument& document) {
    const std::vector<TextRun> runs = TextRuns(document);
    std::uint64_t size = 0;
    for (const TextRun& run : runs)
        size += run.Size();
    std::string text;
    text.reserve(static_cast<std::size_t>(size));
    if (!ReadRuns(document.Source(), runs, [&](std::string_view part) { text += part; }))
        return {};
    return text;
}

std::string FormatValueLine(const RegistryValue& value) {
    std::string line;
    if (value.name.empty()) {
        line = "@=";
    } else {
        line.append("\"").append(Escape(value.name, '"', '"')).append("\"=");
    }
    const auto& data = value.data;
    char buffer[32];
    if (IsStringType(value.type) && data.size() >= 2 && data.size() % 2 == 0 &&
        data[data.size() - 2] == 0 && data[data.size() - 1] == 0) {
        // Only properly terminated strings are written as text.
        const std::u16string text = Utf16OfBytes(data);
        if (value.type != reg_type::kSz) {
            std::snprintf(buffer, sizeof buffer, "str(%x):", unsigned(value.type));
            line += buffer;
        }
        return line + "\"" + Escape(text, '"', '"') + "\"\n";
    }
    if (value.type == reg_type::kDword && data.size() == 4) {
        const std::uint32_t number = DwordOfBytes(std::span(data).first<kDwordSize>());
        std::snprintf(buffer, sizeof buffer, "dword:%08x\n", unsigned(number));
        return line + buffer;
    }
    if (value.type == reg_type::kBinary) {
        line += "hex:";
    } else {
        std::snprintf(buffer, sizeof buffer, "hex(%x):", unsigned(value.type));
        line += buffer;
    }
    int column = static_cast<int>(line.size());  // the name is counted as written
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%02x", unsigned(data[i]));
        line += buffer;
        column += 2;
        if (i + 1 < data.size()) {
            line += ',';
            if (++column > kHexWrapColumn) {
                line += kHexContinuation;
                column = 2;
            }
        }
    }
    return line + "\n";
}

RegistryKey MakeKeySection(RegistryDocument& document, std::u16string_view path,
                           std::int64_t unixTime, std::string_view lineEnd) {
    auto fileTime =
        static_cast<std::uint64_t>((unixTime + kSeconds1601To1970) * kFileTimeTicksPerSecond);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "] %lld", static_cast<long long>(unixTime));
    RegistryKey key(document.Keep("[" + Escape(path, '[', ']') + buffer + std::string(lineEnd)),
                    {});
    std::snprintf(buffer, sizeof buffer, "#time=%x%08x", unsigned(fileTime >> 32),
                  unsigned(fileTime & 0xFFFFFFFF));
    key.EditableLines().push_back({document.Keep(buffer + std::string(lineEnd))});
    return key;
}

}  // namespace platform
