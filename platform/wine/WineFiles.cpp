#include "platform/wine/WineFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ByteFile.h"
#include "platform/RunError.h"
#include "platform/TextEncoding.h"

namespace platform {

namespace {

constexpr const char* kDriveLinks = "/dosdevices/";
constexpr char kDefaultDrive = 'c';
// Characters that no Windows file name holds (besides control characters and ":", which is
// allowed only behind a drive letter).
constexpr std::string_view kForbiddenInNames = "<>\"|?*:";
// What Windows drops from the end of every component.
constexpr std::string_view kDroppedAtComponentEnd = ". ";

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// True when no Windows name can hold the character.
bool IsForbidden(char c) {
    return static_cast<unsigned char>(c) < 0x20 ||
           kForbiddenInNames.find(c) != std::string_view::npos;
}

// The component as Windows reads it: without its trailing dots and spaces ("." and ".." stay).
std::string WindowsName(std::string component) {
    if (component == "." || component == "..")
        return component;
    auto last = component.find_last_not_of(kDroppedAtComponentEnd);
    component.erase(last == std::string::npos ? 0 : last + 1);
    return component;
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
    // Decoded whole before it is taken apart: in a double-byte code page (932) the second byte
    // of a character can be a backslash's or a "|"'s.
    const std::string host = AnsiToUtf8(path);
    std::string_view rest = host;
    // UNC and device paths ("\\server\share", "\\?\...", "\\.\...") lead off the drives.
    if (rest.empty() || (rest.size() >= 2 && IsSeparator(rest[0]) && IsSeparator(rest[1])))
        return "";
    char drive = kDefaultDrive;
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        drive = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
        rest.remove_prefix(2);
    }
    if (std::any_of(rest.begin(), rest.end(), IsForbidden))
        return "";
    const std::string root = prefix_ + kDriveLinks + drive + ":";
    if (!Exists(root))
        return "";

    std::vector<std::string> resolved;  // host names below the root
    bool found = true;                  // every component so far names an existing entry
    for (const std::string& component : SplitComponents(rest)) {
        const std::string name = WindowsName(component);
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            if (!resolved.empty())
                resolved.pop_back();
            found = Exists(Join(root, resolved));
            continue;
        }
        std::string folder = Join(root, resolved);
        std::string hostName = name;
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

void WineFiles::WriteFile(const std::string& to, std::span<const std::uint8_t> bytes) {
    WriteWholeFile(to, bytes);
}

std::vector<std::string> WineFiles::WriteFiles(std::span<const FileToWrite> files) {
    return WriteWholeFiles(files);
}

}  // namespace platform
