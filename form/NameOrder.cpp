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

// A name's bucket at a byte position: 0 when the name ends before it (a shorter name comes
// first), else its folded byte plus one.
constexpr std::size_t kBuckets = 257;
// Below this many names a bucket is sorted by comparing them, which is then quicker than
// counting 257 buckets.
constexpr std::size_t kFewNames = 32;

using Name = std::string*;

std::size_t BucketOf(const std::string& name, std::size_t depth) {
    return depth < name.size() ? kFoldTable[static_cast<unsigned char>(name[depth])] + 1u : 0u;
}

// Sorts `names` by NameLess with a most-significant-byte radix sort: the names are dealt into
// buckets by their folded byte at one position, and each bucket is sorted from the next
// position on. Each name is read a few times per byte rather than compared in full with about
// seventeen others, so that a large folder lists in less time than a sort by comparisons. The
// buckets still to sort wait on a list of their own, not on the call stack, since a name may
// have hundreds of bytes.
void RadixSort(std::vector<Name>& names) {
    struct Range {
        std::size_t first;
        std::size_t last;
        std::size_t depth;  // every name of the range folds alike in its first `depth` bytes
    };
    std::vector<Name> scratch(names.size());
    std::vector<Range> pending = {{0, names.size(), 0}};
    const auto byBytes = [](Name a, Name b) { return *a < *b; };
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        Name* const first = names.data() + range.first;
        Name* const last = names.data() + range.last;
        const std::size_t count = range.last - range.first;
        if (count < kFewNames) {
            std::sort(first, last, [](Name a, Name b) { return NameLess(*a, *b); });
            continue;
        }
        std::array<std::size_t, kBuckets> sizes{};
        std::size_t depth = range.depth;
        // Bytes that every name shares cost no dealing.
        for (;; ++depth) {
            sizes.fill(0);
            for (Name* name = first; name != last; ++name)
                ++sizes[BucketOf(**name, depth)];
            if (sizes[BucketOf(**first, depth)] != count)
                break;
            if (BucketOf(**first, depth) == 0)
                break;  // all end here
        }
        std::array<std::size_t, kBuckets> next{};
        for (std::size_t b = 1; b < kBuckets; ++b)
            next[b] = next[b - 1] + sizes[b - 1];
        for (Name* name = first; name != last; ++name)
            scratch[next[BucketOf(**name, depth)]++] = *name;
        std::copy(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(count), first);
        // The names that end here fold alike: their bytes order them.
        std::sort(first, first + sizes[0], byBytes);
        std::size_t start = range.first + sizes[0];
        for (std::size_t b = 1; b < kBuckets; ++b) {
            if (sizes[b] > 1)
                pending.push_back({start, start + sizes[b], depth + 1});
            start += sizes[b];
        }
    }
}

}  // namespace

bool NameLess(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    // Equal bytes are equal after folding too; names in one folder often share a long start,
    // so skip those eight at a time.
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

void SortNames(std::vector<std::string>& names) {
    std::vector<Name> order(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        order[i] = &names[i];
    RadixSort(order);
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (Name name : order)
        sorted.push_back(std::move(*name));
    names.swap(sorted);
}

}  // namespace form
