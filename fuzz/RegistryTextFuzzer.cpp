// The settings store's file, user.reg: parsing, writing back and the install flag's edit.
// - An unchanged model writes back the bytes it was read from, and they parse to the same model.
// - The key lines found are the ones a reading line by line finds.
// - Every value read comes back the same from the line the writer makes of it.
// - The program's reads of a value (into 32 and 256 bytes) always leave room for the
//   terminator.
// - Setting a REG_DWORD (the install flag under Palm Desktop's key, and a value of the last key
//   of the file) gives a file that parses, holds the new value and every other value as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "platform/TextEncoding.h"
#include "platform/wine/RegistryEdit.h"
#include "platform/wine/RegistryQuery.h"
#include "platform/wine/RegistryText.h"

namespace {

using platform::RegistryDocument;
using platform::RegistryLine;
using platform::RegistryValue;

constexpr std::u16string_view kHotSyncKey =
    u"Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager";
constexpr std::int64_t kEditTime = 1700000000;

bool SameValue(const RegistryValue& a, const RegistryValue& b) {
    return a.name == b.name && a.type == b.type && a.data == b.data;
}

bool SameLines(const std::vector<RegistryLine>& a, const std::vector<RegistryLine>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto valueA = a[i].Value();
        const auto valueB = b[i].Value();
        if (a[i].text != b[i].text || valueA.has_value() != valueB.has_value())
            return false;
        if (valueA && !SameValue(*valueA, *valueB))
            return false;
    }
    return true;
}

bool SameDocument(const RegistryDocument& a, const RegistryDocument& b) {
    if (!SameLines(a.preamble, b.preamble) || a.keys.size() != b.keys.size())
        return false;
    for (std::size_t i = 0; i < a.keys.size(); ++i) {
        if (a.keys[i].Path() != b.keys[i].Path() || a.keys[i].Header() != b.keys[i].Header() ||
            !SameLines(a.keys[i].Lines(), b.keys[i].Lines()))
            return false;
    }
    return true;
}

void CheckValueRoundTrip(const RegistryValue& value) {
    const std::string text =
        "WINE REGISTRY Version 2\n\n[K] 0\n" + platform::FormatValueLine(value);
    const auto parsed = platform::ParseRegistryText(text);
    FUZZ_REQUIRE(parsed && parsed->keys.size() == 1 && parsed->keys[0].Lines().size() == 1);
    const auto back = parsed->keys[0].Lines()[0].Value();
    // As in wineserver's own files, a name's last character is not written when it is U+0000
    // (it reads as the terminator), so such a name comes back one character shorter.
    RegistryValue expected = value;
    if (!expected.name.empty() && expected.name.back() == u'\0')
        expected.name.pop_back();
    FUZZ_REQUIRE(back && SameValue(*back, expected));
}

std::string TextOf(const std::vector<RegistryLine>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line.text;
    return text;
}

// The key lines found are those that reading line by line finds: a section read on its own is
// one key with the same lines (no key line hides among them), and a line put behind the text
// before a key line stays a line of its own (no continued value above would have taken that key
// line in).
void CheckKeyLines(const RegistryDocument& document) {
    constexpr std::string_view kSignatureLine = "WINE REGISTRY Version 2\n";
    constexpr std::string_view kPlainLine = "x\n";
    for (std::size_t k = 0; k < document.keys.size(); ++k) {
        const auto& key = document.keys[k];
        const std::vector<RegistryLine> lines = key.Lines();
        const std::string section = std::string(key.Header()) + TextOf(lines);
        const auto alone = platform::ParseRegistryText(std::string(kSignatureLine) + section);
        FUZZ_REQUIRE(alone && alone->keys.size() == 1 && alone->keys[0].Header() == key.Header() &&
                     SameLines(alone->keys[0].Lines(), lines));

        const std::vector<RegistryLine> before =
            k == 0 ? document.preamble : document.keys[k - 1].Lines();
        const std::string text = k == 0 ? TextOf(before)
                                        : std::string(kSignatureLine) +
                                              std::string(document.keys[k - 1].Header()) +
                                              TextOf(before);
        const auto followed = platform::ParseRegistryText(text + std::string(kPlainLine));
        FUZZ_REQUIRE(followed.has_value());
        const std::vector<RegistryLine> after =
            k == 0 ? followed->preamble : followed->keys.at(0).Lines();
        FUZZ_REQUIRE(after.size() == before.size() + 1 && after.back().text == kPlainLine);
    }
}

struct Edit {
    std::u16string key;
    std::u16string name;
    std::uint32_t value;
};

bool IsEdited(const std::vector<Edit>& edits, std::u16string_view key, std::u16string_view name) {
    for (const Edit& e : edits) {
        if (platform::EqualsIgnoreCase(e.key, key) && platform::EqualsIgnoreCase(e.name, name))
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto document = platform::ParseRegistryText(std::string(text));
    if (!document)
        return 0;

    const std::string written = platform::FormatRegistryText(*document);
    FUZZ_REQUIRE(written == text);
    const auto again = platform::ParseRegistryText(written);
    FUZZ_REQUIRE(again && SameDocument(*document, *again));

    CheckKeyLines(*document);

    for (const auto& key : document->keys) {
        for (const auto& line : key.Lines()) {
            const auto value = line.Value();
            if (!value)
                continue;
            CheckValueRoundTrip(*value);
            for (std::size_t buffer : {std::size_t{32}, std::size_t{256}}) {
                if (auto read = platform::ValueAsAnsiString(*value, buffer))
                    FUZZ_REQUIRE(read->size() < buffer);
            }
        }
    }

    std::vector<Edit> edits = {{std::u16string(kHotSyncKey), u"Install3", 1}};
    if (!document->keys.empty()) {
        const auto& last = document->keys.back();
        std::u16string name = u"Install7";
        // A name that ends in U+0000 cannot be written as it is (see above).
        for (const auto& line : last.Lines()) {
            const auto value = line.Value();
            if (value && (value->name.empty() || value->name.back() != u'\0'))
                name = value->name;
        }
        edits.push_back({last.Path(), name, 7});
    }
    RegistryDocument edited = *document;
    for (const Edit& e : edits)
        platform::SetDwordValue(edited, e.key, e.name, e.value, kEditTime);
    const auto reread = platform::ParseRegistryText(platform::FormatRegistryText(edited));
    FUZZ_REQUIRE(reread.has_value());

    // The last edit of a value wins when both name the same one.
    for (const Edit& e : edits) {
        const auto flag = platform::FindValue(*reread, e.key, e.name);
        FUZZ_REQUIRE(flag && flag->type == platform::reg_type::kDword);
        const Edit& winner = IsEdited({edits.back()}, e.key, e.name) ? edits.back() : e;
        FUZZ_REQUIRE(flag->data ==
                     std::vector<std::uint8_t>({std::uint8_t(winner.value), 0, 0, 0}));
    }
    for (const auto& key : document->keys) {
        for (const auto& line : key.Lines()) {
            const auto value = line.Value();
            if (!value || IsEdited(edits, key.Path(), value->name))
                continue;
            const auto before = platform::FindValue(*document, key.Path(), value->name);
            const auto after = platform::FindValue(*reread, key.Path(), value->name);
            FUZZ_REQUIRE(before && after && after->type == before->type &&
                         after->data == before->data);
        }
    }
    return 0;
}
