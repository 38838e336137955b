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

// Makes sure the text ends with a line end, so that a line can follow it.
void EndLine(RegistryDocument& document, std::string_view& text) {
    if (!text.empty() && text.back() != '\n')
        text = document.Keep(std::string(text) + std::string(kLineEnd));
}

// Ends the line so that a new line can follow it as a line of its own: a blank line first
// closes a continued value that was cut off (EndsWithContinuation), which the new line would
// otherwise be read as more of, and lost.
void EndLineBeforeNewLine(RegistryDocument& document, std::string_view& text) {
    EndLine(document, text);
    if (EndsWithContinuation(text))
        text = document.Keep(std::string(text) + std::string(kLineEnd));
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

    RegistryLine line{document.Keep(FormatValueLine(DwordValue(name, number)))};
    if (lastSection) {
        auto& lines = lastSection->EditableLines();
        std::size_t at = lines.size();
        while (at > 0 && IsBlank(lines[at - 1].text))
            --at;
        if (at > 0) {
            EndLineBeforeNewLine(document, lines[at - 1].text);
        } else {
            EndLine(document, lastSection->header);
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
        return;
    }

    auto& before = document.keys.empty() ? document.preamble : document.keys.back().EditableLines();
    if (!before.empty()) {
        EndLine(document, before.back().text);
    } else if (!document.keys.empty()) {
        EndLine(document, document.keys.back().header);
    }
    before.push_back({document.Keep(std::string(kLineEnd))});
    RegistryKey section = MakeKeySection(document, keyPath, unixTime);
    section.EditableLines().push_back(line);
    document.keys.push_back(std::move(section));
}

}  // namespace platform
