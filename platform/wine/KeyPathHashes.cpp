#include "platform/wine/KeyPathHashes.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "platform/TextEncoding.h"

namespace platform {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the first byte of a text is the lowest of a word loaded from it");

constexpr std::size_t kWordBytes = 8;
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
constexpr int kBitsPerByte = 8;
constexpr char kSeparator = '\\';
constexpr char kPathEnd = ']';
constexpr char kNotAscii = '\xff';  // starts a character above 127 in the canonical form
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Up to eight bytes of `text` from `at`, the missing ones zero.
std::uint64_t LoadWord(std::string_view text, std::size_t at) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, std::min(kWordBytes, text.size() - at));
    return word;
}

// The high bit set in the lowest byte of `word` that equals `byte`, and none below it (bytes
// above it may have theirs set too).
std::uint64_t BytesEqual(std::uint64_t word, char byte) {
    const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(byte));
    return (x - kOnes) & ~x & kHighBits;
}

// The bytes of `word` with their ASCII lower-case letters made upper case.
std::uint64_t FoldAscii(std::uint64_t word) {
    const std::uint64_t low = word & ~kHighBits;
    const std::uint64_t atLeastA = low + kOnes * (0x80 - 'a');
    const std::uint64_t aboveZ = low + kOnes * (0x80 - 'z' - 1);
    const std::uint64_t lower = atLeastA & ~aboveZ & ~word & kHighBits;
    return word ^ (lower >> 2);  // 0x80 >> 2 is the case bit 0x20
}

std::uint32_t Finish(std::uint64_t hash, std::size_t length) {
    const std::uint64_t mixed = (hash ^ length) * kFnvPrime;
    return static_cast<std::uint32_t>(mixed ^ (mixed >> 32));
}

// FNV-1a over the words of the canonical form (folded here), with the length at the end; the
// top hash stops before the third "\" byte: the second separator.
KeyPathHashes HashCanonical(std::string_view canonical) {
    std::size_t top = canonical.find(kSeparator);
    for (int more = 2; more > 0 && top != std::string_view::npos; --more)
        top = canonical.find(kSeparator, top + 1);
    KeyPathHashes hashes;
    std::uint64_t hash = kFnvOffset;
    for (std::size_t at = 0; at < canonical.size(); at += kWordBytes) {
        if (top != std::string_view::npos && top >= at && top < at + kWordBytes) {
            const std::uint64_t partial =
                top == at ? hash
                          : (hash ^ FoldAscii(LoadWord(canonical.substr(0, top), at))) * kFnvPrime;
            hashes.top = Finish(partial, top);
        }
        hash = (hash ^ FoldAscii(LoadWord(canonical, at))) * kFnvPrime;
    }
    hashes.path = Finish(hash, canonical.size());
    if (top == std::string_view::npos)
        hashes.top = hashes.path;
    return hashes;
}

// Where the "]" that ends a plain path stands in `written`; nullopt when something that is not
// plain comes first, or no "]". Looks at eight bytes at a time, and at single bytes only where
// one is a "\", a "]" or above 127.
std::optional<std::size_t> PlainPathEnd(std::string_view written) {
    for (std::size_t at = 0; at < written.size();) {
        const std::uint64_t word = LoadWord(written, at);
        const std::uint64_t stops =
            (word & kHighBits) | BytesEqual(word, kPathEnd) | BytesEqual(word, kSeparator);
        if (stops == 0) {
            at += kWordBytes;
            continue;
        }
        const std::size_t stop =
            at + static_cast<std::size_t>(std::countr_zero(stops)) / kBitsPerByte;
        if (written[stop] == kPathEnd)
            return stop;
        if (written[stop] != kSeparator || stop + 1 >= written.size() ||
            written[stop + 1] != kSeparator)
            return std::nullopt;
        at = stop + 2;
    }
    return std::nullopt;
}

}  // namespace

KeyPathHashes HashKeyPath(std::u16string_view path) {
    std::string canonical;
    canonical.reserve(path.size() + path.size() / 4);
    for (char16_t c : path) {
        const char16_t folded = FoldCase(c);
        if (folded == kSeparator) {
            canonical.append(2, kSeparator);
        } else if (folded < 0x80) {
            canonical.push_back(static_cast<char>(folded));
        } else {
            canonical.push_back(kNotAscii);
            for (int shift = 12; shift >= 0; shift -= 4)
                canonical.push_back(kHexDigits[(folded >> shift) & 0xF]);
        }
    }
    return HashCanonical(canonical);
}

std::optional<KeyPathHashes> HashPlainKeyPath(std::string_view written) {
    const std::optional<std::size_t> end = PlainPathEnd(written);
    if (!end)
        return std::nullopt;
    return HashCanonical(written.substr(0, *end));
}

}  // namespace platform
