#include "form/FileMask.h"

#include <cstddef>

namespace form {

namespace {

constexpr char kSeparator = ';';
constexpr std::string_view kAnyName = "*.*";

constexpr unsigned char FoldAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Bytes 10xxxxxx continue a UTF-8 character; "?" takes them along with their lead byte.
constexpr bool IsContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

std::size_t NextCharacter(std::string_view text, std::size_t at, bool utf8) {
    ++at;
    while (utf8 && at < text.size() && IsContinuationByte(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    return at;
}

// Iterative wildcard match: on a mismatch, retry from the last "*" with one more character
// swallowed by it. Linear in practice, no recursion.
bool MatchPattern(std::string_view pattern, std::string_view name, bool utf8) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starPattern = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = ++p;
            starName = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n = NextCharacter(name, n, utf8);
        } else if (p < pattern.size() && FoldAscii(static_cast<unsigned char>(pattern[p])) ==
                                             FoldAscii(static_cast<unsigned char>(name[n]))) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
            p = starPattern;
            n = starName = NextCharacter(name, starName, utf8);
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace

FileMask::FileMask(std::string_view mask, bool utf8Names) : utf8Names_(utf8Names) {
    std::size_t start = 0;
    while (start <= mask.size()) {
        std::size_t end = mask.find(kSeparator, start);
        if (end == std::string_view::npos) {
            end = mask.size();
        }
        std::string_view pattern = mask.substr(start, end - start);
        if (pattern == kAnyName) {
            pattern = "*";
        }
        if (!pattern.empty()) {
            patterns_.emplace_back(pattern);
        }
        start = end + 1;
    }
}

bool FileMask::Matches(std::string_view name) const {
    for (const std::string& pattern : patterns_) {
        if (MatchPattern(pattern, name, utf8Names_)) {
            return true;
        }
    }
    return false;
}

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace form
