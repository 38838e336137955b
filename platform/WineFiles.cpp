#include "platform/WineFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <array>
#include <cctype>
#include <memory>
#include <vector>

#include "platform/ByteFile.h"
#include "platform/RunError.h"
#include "platform/TextEncoding.h"

namespace platform {

namespace {

constexpr const char* kDriveLinks = "/dosdevices/";
constexpr char kDefaultDrive = 'c';
constexpr std::size_t kCopyChunk = 64 * 1024;

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

std::vector<std::string> SplitComponents(std::string_view path) {
    std::vector<std::string> components;
    std::string current;
    for (char c : path) {
        if (IsSeparator(c)) {
            components.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    components.push_back(std::move(current));
    return components;
}

std::string Join(const std::string& root, const std::vector<std::string>& names) {
    std::string path = root;
    for (const auto& name : names)
        path += "/" + name;
    return path;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name matches `name` case-insensitively; empty when none does.
std::string FindIgnoringCase(const std::string& folder, const std::string& name) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return "";
    std::u16string wanted = Utf8ToUtf16(name);
    while (const dirent* entry = ::readdir(dir.get())) {
        if (EqualsIgnoreCase(Utf8ToUtf16(entry->d_name), wanted))
            return entry->d_name;
    }
    return "";
}

}  // namespace

WineFiles::WineFiles(std::string prefix) : prefix_(std::move(prefix)) {}

std::string WineFiles::HostPath(const std::string& path) {
    if (path.empty() || path.front() == '/')
        return path;

    std::string_view rest = path;
    std::string root;
    bool hasDrive =
        rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]));
    if (hasDrive) {
        root = prefix_ + kDriveLinks +
               static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0]))) + ":";
        rest.remove_prefix(2);
    } else if (IsSeparator(rest.front())) {
        root = prefix_ + kDriveLinks + kDefaultDrive + ":";
    } else {
        root = ".";
    }

    std::vector<std::string> resolved;  // host names below the root
    bool found = true;                  // every component so far names an existing entry
    for (const std::string& component : SplitComponents(rest)) {
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            if (!resolved.empty())
                resolved.pop_back();
            found = Exists(Join(root, resolved));
            continue;
        }
        std::string folder = Join(root, resolved);
        std::string hostName = AnsiToUtf8(component);
        if (found && !Exists(folder + "/" + hostName)) {
            std::string match = FindIgnoringCase(folder, hostName);
            if (match.empty()) {
                found = false;
            } else {
                hostName = match;
            }
        }
        resolved.push_back(std::move(hostName));
    }

    return Join(root, resolved);
}

bool WineFiles::CreateFolder(const std::string& path) {
    std::string host = HostPath(path);
    return !host.empty() && ::mkdir(host.c_str(), 0777) == 0;
}

bool WineFiles::CopyFile(const std::string& from, const std::string& to) {
    try {
        InputFile source(HostPath(from));
        // The copy is written under a temporary name in the target's folder and takes the
        // target's name only once complete.
        AtomicFileWriter target(HostPath(to));
        std::array<std::uint8_t, kCopyChunk> buffer;
        for (;;) {
            std::size_t n = source.Read(buffer);
            if (n == 0)
                break;
            target.Write(std::span(buffer.data(), n));
        }
        target.Commit();
        return true;
    } catch (const RunError&) {
        return false;
    }
}

}  // namespace platform
