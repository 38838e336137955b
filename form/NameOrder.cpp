#include "form/NameOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string_view>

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
// agree over the shorter one put it first, as NameLess does.
void SortNames(std::vector<std::string>& names) {
    std::string folded;
    std::vector<std::size_t> starts;
    starts.reserve(names.size() + 1);
    for (const std::string& name : names) {
        starts.push_back(folded.size());
        for (char c : name)
            folded += static_cast<char>(kFoldTable[static_cast<unsigned char>(c)]);
    }
    starts.push_back(folded.size());
    auto key = [&](std::size_t i) {
        return std::string_view(folded).substr(starts[i], starts[i + 1] - starts[i]);
    };
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int byFolded = key(a).compare(key(b));
        return byFolded != 0 ? byFolded < 0 : names[a] < names[b];
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(names[i]));
    names = std::move(sorted);
}

}  // namespace form
