// Hashes of registry key paths, by which a lookup among the hundreds of thousands of keys of a
// large hive passes over nearly all of them without comparing paths. Every key line of a hive
// is hashed as it is read, so a key line written plainly is hashed as it stands, eight bytes at
// a time, without being decoded.
//
// Both hashes are taken over the path's canonical form: each character after FoldCase, a
// character below 128 as that byte, the separator "\" as the two bytes "\\" (as a key line
// writes it), any other character as the byte FF and four upper-case hex digits. A plain key
// line (ASCII with no escape but "\\") holds that form up to its case, so only its ASCII
// letters need folding; any other key line is decoded first. Equal paths (as the registry
// compares them) have equal hashes; a lookup still compares the paths of the keys whose hashes
// match.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct KeyPathHashes {
    std::uint32_t path = 0;  // of the whole path
    // Of its first two components (up to its second separator), which every key at or below a
    // path of two components or more shares with it; the whole path's for a shorter path.
    std::uint32_t top = 0;
};

// The hashes of a decoded path, components separated by a single "\".
KeyPathHashes HashKeyPath(std::u16string_view path);

// The hashes of a path as a key line writes it, from behind its "[": nullopt when no "]" ends
// it before anything that is not plain (a byte above 127, an escape other than "\\"), and the
// line must be decoded instead.
std::optional<KeyPathHashes> HashPlainKeyPath(std::string_view written);

}  // namespace platform
