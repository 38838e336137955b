// File masks of the file list: patterns separated by ";" ("*.ngg;*.nol;*.bmp").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace form {

// A name matches a mask when it matches any of its patterns. In a pattern "*" stands for any
// run of characters and "?" for one character (with UTF-8 names, one whole character);
// letters compare without regard to ASCII case, as the file finder of the system the logos come
// from does, and "*.*" matches every name (with or without a dot). Empty patterns match
// nothing.
class FileMask {
public:
    // `utf8Names`: names are UTF-8 (POSIX hosts) rather than one byte per character.
    explicit FileMask(std::string_view mask, bool utf8Names = true);

    bool Matches(std::string_view name) const;

private:
    struct Pattern {
        std::string text;
        // "*" and ASCII without wildcards ("*.ngg"): a name matches when it ends in the rest,
        // which the masks of the file list nearly always are.
        bool suffixOnly;
    };
    std::vector<Pattern> patterns_;
    bool utf8Names_;
};

// True when the text holds "*" or "?".
bool HasWildcard(std::string_view text);

}  // namespace form
