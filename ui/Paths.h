// Path text of the browsing controls: absolute host paths with "/" as separator, without a
// trailing separator except for the root itself.
#pragma once

#include <string>
#include <vector>

namespace ui {

// `directory`, a "/" unless it already ends in one, and `name`.
std::string JoinPath(const std::string& directory, const std::string& name);

// `text` made absolute against `base` (when it does not start with "/") and cleaned: repeated
// separators, "." and ".." resolved by the text alone ("/.." is "/").
std::string AbsolutePath(const std::string& base, const std::string& text);

// A typed path split at its last separator: the folder, made absolute against `base`, and
// the last part, which may be empty ("docs/" -> base/docs and ""). A text without a
// separator is a last part in `base`.
struct TypedPath {
    std::string directory;
    std::string last;
};
TypedPath SplitTypedPath(const std::string& base, const std::string& text);

// The folders from the root down to `directory` itself: "/a/b" -> "/", "/a", "/a/b".
std::vector<std::string> PathChain(const std::string& directory);

// The part behind the last "/".
std::string LastPart(const std::string& path);

}  // namespace ui
