#include "platform/FilePattern.h"

#include <algorithm>
#include <filesystem>

#include "platform/FsPath.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinPath.h"

namespace platform {

namespace {

// Where the argument's last component begins: after its last separator or its drive ("C:").
std::size_t LastComponentStart(const std::string& argument) {
    const std::size_t separator = argument.find_last_of("\\/");
    std::size_t start = separator == std::string::npos ? 0 : separator + 1;
    if (start == 0 && argument.size() >= 2 && argument[1] == ':')
        start = 2;
    return start;
}

// Closes the search on every path.
class Search {
public:
    Search(const std::wstring& pattern, WIN32_FIND_DATAW* entry)
        : handle_(::FindFirstFileW(pattern.c_str(), entry)) {}
    ~Search() {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::FindClose(handle_);
    }
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    bool Found() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAW* entry) { return ::FindNextFileW(handle_, entry) != 0; }

private:
    HANDLE handle_;
};

}  // namespace

std::vector<std::string> FilesMatching(const std::string& argument) {
    const std::size_t start = LastComponentStart(argument);
    // Only the last component: "\\?\C:\a.ngg" holds a '?' of its own.
    const bool isPattern = argument.find_first_of("*?", start) != std::string::npos;
    if (!isPattern || ::GetFileAttributesW(Wide(argument).c_str()) != INVALID_FILE_ATTRIBUTES)
        return {argument};

    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry{};
    Search search(Wide(argument), &entry);
    for (bool more = search.Found(); more; more = search.Next(&entry)) {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.emplace_back(entry.cFileName);
    }
    // The order the user sees in a folder, whatever order the file system lists them in.
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        return ::lstrcmpiW(a.c_str(), b.c_str()) < 0;
    });
    const std::string folder = argument.substr(0, start);
    std::vector<std::string> files;
    for (const std::wstring& name : names)
        files.push_back(folder + FromFsPath(std::filesystem::path(name)));
    return files;
}

}  // namespace platform
