/*
 * Sets one DWORD value in a registry document held in memory, changing as few lines as it can. It
 * replaces the value's line where one exists, otherwise adds a line to the key's section, and
 * otherwise appends a new section, the only case that uses `unixTime`. Each line holds its text
 * and its parsed value, and both are written together so that they agree.
 */
#include "platform/RegistryEdit.h"

#include "platform/TextEncoding.h"

namespace platform {

namespace {

constexpr std::string_view kLineEnd = "\n";
constexpr std::string_view kCrLf = "\r\n";

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Makes sure the text ends with a line end, so that a line can follow it.
void EndLine(std::string& text) {
    if (!text.empty() && text.back() != '\n')
        text += kLineEnd;
}

RegistryValue DwordValue(std::u16string_view name, std::uint32_t number) {
    RegistryValue value;
    value.name = name;
    value.type = reg_type::kDword;
    for (int shift = 0; shift < 32; shift += 8) {
        value.data.push_back(static_cast<std::uint8_t>(number >> shift));
    }
    return value;
}

}  // namespace

void SetDwordValue(RegistryDocument& document, std::u16string_view keyPath,
                   std::u16string_view name, std::uint32_t number, std::int64_t unixTime) {
    RegistryLine* existing = nullptr;
    RegistryKey* lastSection = nullptr;
    // The search runs to the end on purpose: if a key or value occurs more than once, the last one
    // is taken.
    for (auto& key : document.keys) {
        if (!EqualsIgnoreCase(key.path, keyPath))
            continue;
        lastSection = &key;
        for (auto& line : key.lines) {
            if (line.value && EqualsIgnoreCase(line.value->name, name))
                existing = &line;
        }
    }

    if (existing) {
        // Takes the name from the document, so its spelling there survives a `name` in other case.
        RegistryValue value = DwordValue(existing->value->name, number);
        std::string text = FormatValueLine(value);
        // Keeps the line's CR LF ending by swapping out the one-character line end.
        if (existing->text.ends_with(kCrLf)) {
            text.pop_back();
            text += kCrLf;
        }
        *existing = {std::move(text), std::move(value)};
        return;
    }

    RegistryValue value = DwordValue(name, number);
    RegistryLine line{FormatValueLine(value), value};
    if (lastSection) {
        auto& lines = lastSection->lines;
        std::size_t at = lines.size();
        // Steps back over trailing blank lines so that the new value joins the others and the gap
        // before the next section stays.
        while (at > 0 && IsBlank(lines[at - 1].text))
            --at;
        if (at > 0) {
            EndLine(lines[at - 1].text);
        } else {
            EndLine(lastSection->header);
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
        return;
    }

    // The new section follows whatever comes last: the preamble, the last key's lines, or its bare
    // header. That text may lack a line end.
    auto& before = document.keys.empty() ? document.preamble : document.keys.back().lines;
    if (!before.empty()) {
        EndLine(before.back().text);
    } else if (!document.keys.empty()) {
        EndLine(document.keys.back().header);
    }
    before.push_back({std::string(kLineEnd), std::nullopt});
    RegistryKey section = MakeKeySection(keyPath, unixTime);
    section.lines.push_back(std::move(line));
    document.keys.push_back(std::move(section));
}

}  // namespace platform
