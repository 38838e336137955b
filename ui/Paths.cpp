#include "ui/Paths.h"

namespace ui {

namespace {

constexpr char kSeparator = '/';
constexpr const char* kRoot = "/";

}  // namespace

std::string JoinPath(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == kSeparator) {
        return directory + name;
    }
    return directory + kSeparator + name;
}

std::string AbsolutePath(const std::string& base, const std::string& text) {
    const std::string whole =
        (!text.empty() && text.front() == kSeparator) ? text : base + kSeparator + text;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= whole.size()) {
        std::size_t end = whole.find(kSeparator, start);
        if (end == std::string::npos) {
            end = whole.size();
        }
        const std::string part = whole.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string path;
    for (const std::string& part : parts) {
        path += kSeparator + part;
    }
    return path.empty() ? kRoot : path;
}

TypedPath SplitTypedPath(const std::string& base, const std::string& text) {
    const std::size_t slash = text.rfind(kSeparator);
    if (slash == std::string::npos) {
        return {AbsolutePath(base, "."), text};
    }
    const std::string folder = slash == 0 ? kRoot : text.substr(0, slash);
    return {AbsolutePath(base, folder), text.substr(slash + 1)};
}

std::vector<std::string> PathChain(const std::string& directory) {
    std::vector<std::string> chain{kRoot};
    for (std::size_t slash = directory.find(kSeparator, 1);;
         slash = directory.find(kSeparator, slash + 1)) {
        const std::string prefix = directory.substr(0, slash);
        if (prefix.size() > 1) {
            chain.push_back(prefix);
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    return chain;
}

std::string LastPart(const std::string& path) {
    const std::size_t slash = path.rfind(kSeparator);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace ui
