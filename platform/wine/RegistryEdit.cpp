#include "platform/wine/RegistryEdit.h"

#include "platform/LittleEndian.h"
#include "platform/TextEncoding.h"

namespace platform {

namespace {

constexpr std::string_view kLineEnd = "\n";
constexpr std::string_view kCrLf = "\r\n";

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The line end of the lines an edit adds: CR LF in a file whose first line ends so (one saved
// by a Windows editor, say), so that the file keeps one kind of line end; LF otherwise, as
// wineserver writes.
std::string_view LineEndOf(const RegistryDocument& document) {
    return !document.preamble.empty() && document.preamble.front().text.ends_with(kCrLf) ? kCrLf
                                                                                         : kLineEnd;
}

// `text`, made with LF line ends, with `lineEnd` in their place.
std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
    if (lineEnd == kLineEnd)
        return std::string(text);
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += lineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

// Makes sure the text ends with a line end, so that a line can follow it.
void EndLine(RegistryDocument& document, std::string_view& text, std::string_view lineEnd) {
    if (!text.empty() && text.back() != '\n')
        text = document.Keep(std::string(text) + std::string(lineEnd));
}

// Ends the line so that a new line can follow it as a line of its own: a blank line first
// closes a continued value that was cut off (EndsWithContinuation), which the new line would
// otherwise be read as more of, and lost.
void EndLineBeforeNewLine(RegistryDocument& document, std::string_view& text,
                          std::string_view lineEnd) {
    EndLine(document, text, lineEnd);
    if (EndsWithContinuation(text))
        text = document.Keep(std::string(text) + std::string(lineEnd));
}

RegistryValue DwordValue(std::u16string_view name, std::uint32_t number) {
    RegistryValue value;
    value.name = name;
    value.type = reg_type::kDword;
    const std::array<std::uint8_t, kDwordSize> bytes = DwordBytes(number);
    value.data.assign(bytes.begin(), bytes.end());
    return value;
}

}  // namespace

void SetDwordValue(RegistryDocument& document, std::u16string_view keyPath,
                   std::u16string_view name, std::uint32_t number, std::int64_t unixTime) {
    RegistryLine* existing = nullptr;
    std::u16string existingName;
    RegistryKey* lastSection = nullptr;
    const RegistryKey::Lookup lookup(keyPath);
    for (auto& key : document.keys) {
        if (!key.HasPath(lookup))
            continue;
        lastSection = &key;
        for (auto& line : key.EditableLines()) {
            auto value = line.Value();
            if (value && EqualsIgnoreCase(value->name, name)) {
                existing = &line;
                existingName = std::move(value->name);
            }
        }
    }

    if (existing) {
        std::string text = FormatValueLine(DwordValue(existingName, number));
        if (existing->text.ends_with(kCrLf)) {
            text.pop_back();
            text += kCrLf;
        }
        existing->text = document.Keep(std::move(text));
        return;
    }

    const std::string_view lineEnd = LineEndOf(document);
    RegistryLine line{
        document.Keep(WithLineEnds(FormatValueLine(DwordValue(name, number)), lineEnd))};
    if (lastSection) {
        auto& lines = lastSection->EditableLines();
        std::size_t at = lines.size();
        while (at > 0 && IsBlank(lines[at - 1].text))
            --at;
        if (at > 0) {
            EndLineBeforeNewLine(document, lines[at - 1].text, lineEnd);
        } else {
            EndLine(document, lastSection->EditableHeader(), lineEnd);
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
        return;
    }

    auto& before = document.keys.empty() ? document.preamble : document.keys.back().EditableLines();
    if (!before.empty()) {
        EndLine(document, before.back().text, lineEnd);
    } else if (!document.keys.empty()) {
        EndLine(document, document.keys.back().EditableHeader(), lineEnd);
    }
    before.push_back({document.Keep(std::string(lineEnd))});
    RegistryKey section = MakeKeySection(document, keyPath, unixTime, lineEnd);
    section.EditableLines().push_back(line);
    document.keys.push_back(std::move(section));
}

}  // namespace platform
