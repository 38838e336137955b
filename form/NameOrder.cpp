#include "form/NameOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace form {

namespace {

// ASCII letters folded to lower case, every other byte kept.
constexpr std::array<unsigned char, 256> kFoldTable = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[c] = static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    }
    return table;
}();

}  // namespace

bool NameLess(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    // Equal bytes are equal after folding too; names in one folder often share a long start,
    // so skip those eight at a time. This comparison is most of the cost of a large listing.
    for (; i + sizeof(std::uint64_t) <= common; i += sizeof(std::uint64_t)) {
        std::uint64_t wordA = 0;
        std::uint64_t wordB = 0;
        std::memcpy(&wordA, a.data() + i, sizeof wordA);
        std::memcpy(&wordB, b.data() + i, sizeof wordB);
        if (wordA != wordB) {
            break;
        }
    }
    for (; i < common; ++i) {
        const unsigned char ca = kFoldTable[static_cast<unsigned char>(a[i])];
        const unsigned char cb = kFoldTable[static_cast<unsigned char>(b[i])];
        if (ca != cb) {
            return ca < cb;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    return a < b;
}

// NameLess(a, b) is the order of the pairs (folded a, a) and (folded b, b): folded names that
// agree over the shorter one put it first, as NameLess does. Where no name has an upper-case
// letter, folding changes nothing and that is the order of the bytes.
void SortNames(std::vector<std::string>& names) {
    const auto hasUpper = [](const std::string& name) {
        return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    };
    if (std::none_of(names.begin(), names.end(), hasUpper)) {
        std::sort(names.begin(), names.end());
        return;
    }
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) {
        std::string folded = name;
        for (char& c : folded)
            c = static_cast<char>(kFoldTable[static_cast<unsigned char>(c)]);
        keyed.emplace_back(std::move(folded), std::move(name));
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[i].second);
}

}  // namespace form
