#include "form/FileMask.h"

#include <algorithm>
#include <cstddef>

#include "platform/Utf8.h"

namespace form {

namespace {

constexpr char kSeparator = ';';
constexpr std::string_view kAnyName = "*.*";

constexpr unsigned char FoldAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// "?" takes the continuation bytes of a UTF-8 character along with its lead byte.
std::size_t NextCharacter(std::string_view text, std::size_t at, bool utf8) {
    ++at;
    while (utf8 && at < text.size() &&
           platform::IsUtf8Continuation(static_cast<unsigned char>(text[at]))) {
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

// True when `name` ends in `suffix` (ASCII), letters compared without regard to case. An ASCII
// byte never lies inside a UTF-8 character, so this is MatchPattern of "*" and the suffix.
bool EndsWithFolded(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size())
        return false;
    name.remove_prefix(name.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (FoldAscii(static_cast<unsigned char>(name[i])) !=
            FoldAscii(static_cast<unsigned char>(suffix[i])))
            return false;
    }
    return true;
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
            const std::string_view rest = pattern.substr(1);
            const bool ascii = std::all_of(rest.begin(), rest.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x80;
            });
            patterns_.push_back(
                {std::string(pattern), pattern.front() == '*' && ascii && !HasWildcard(rest)});
        }
        start = end + 1;
    }
}

bool FileMask::Matches(std::string_view name) const {
    for (const Pattern& pattern : patterns_) {
        if (pattern.suffixOnly ? EndsWithFolded(name, std::string_view(pattern.text).substr(1))
                               : MatchPattern(pattern.text, name, utf8Names_)) {
            return true;
        }
    }
    return false;
}

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace form
