// The browsing calls on Windows, through the wide API so that every name the system holds is
// seen; names and paths are converted to and from the program's strings (UTF-8) as FsPath.h
// does.
#include <memory>

#include "platform/FileBrowser.h"
#include "platform/FsPath.h"
#include "platform/HostServices.h"
#include "platform/RunError.h"
#include "platform/win32/SystemFunction.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinPath.h"

namespace platform {

namespace {

constexpr const wchar_t* kAllEntries = L"*";
constexpr const char* kFallbackRoot = "C:\\";
constexpr DWORD kHiddenAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
constexpr DWORD kNotAFileAttributes = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
constexpr DWORD kLabelSize = MAX_PATH + 1;

std::string Narrow(const std::wstring& path) {
    return FromFsPath(std::filesystem::path(path));
}

[[noreturn]] void ThrowLastError() {
    throw InOutError(InOutCodeFromWinError(::GetLastError()));
}

// No "insert a disk" box from the system while a drive is looked at; restored on every path.
// Windows 7 and later set this for the thread alone; on earlier systems the process-wide mode
// is set and restored.
class NoCriticalErrorBoxes {
public:
    NoCriticalErrorBoxes() {
        if (setThreadErrorMode_ != nullptr)
            setThreadErrorMode_(SEM_FAILCRITICALERRORS, &saved_);
        else
            saved_ = ::SetErrorMode(SEM_FAILCRITICALERRORS);
    }
    ~NoCriticalErrorBoxes() {
        if (setThreadErrorMode_ != nullptr)
            setThreadErrorMode_(saved_, nullptr);
        else
            ::SetErrorMode(saved_);
    }
    NoCriticalErrorBoxes(const NoCriticalErrorBoxes&) = delete;
    NoCriticalErrorBoxes& operator=(const NoCriticalErrorBoxes&) = delete;

private:
    using SetThreadErrorModeFunction = BOOL(WINAPI*)(DWORD, DWORD*);
    inline static const SetThreadErrorModeFunction setThreadErrorMode_ =
        SystemFunction<SetThreadErrorModeFunction>(L"kernel32.dll", "SetThreadErrorMode");
    DWORD saved_ = 0;
};

// The search's first entry. Windows 7 and later skip the short 8.3 names, which the browser
// does not show, and fetch entries in larger batches; earlier systems refuse both options (with
// an error their documentation does not name), so a failed search is tried again as the
// standard one, whose error is the one that counts.
HANDLE FindFirstEntry(const std::wstring& pattern, WIN32_FIND_DATAW* entry) {
    HANDLE handle = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, entry,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (handle == INVALID_HANDLE_VALUE)
        handle = ::FindFirstFileExW(pattern.c_str(), FindExInfoStandard, entry,
                                    FindExSearchNameMatch, nullptr, 0);
    return handle;
}

// Closes the search on every path.
class FolderSearch {
public:
    explicit FolderSearch(const std::string& folder) {
        handle_ = FindFirstEntry((ToFsPath(folder) / kAllEntries).native(), &entry_);
    }
    ~FolderSearch() {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::FindClose(handle_);
    }
    FolderSearch(const FolderSearch&) = delete;
    FolderSearch& operator=(const FolderSearch&) = delete;

    // The next entry, or nullptr at the end.
    const WIN32_FIND_DATAW* Next() {
        if (handle_ == INVALID_HANDLE_VALUE)
            return nullptr;
        if (first_) {
            first_ = false;
            return &entry_;
        }
        return ::FindNextFileW(handle_, &entry_) ? &entry_ : nullptr;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW entry_{};
    bool first_ = true;
};

bool IsDotEntry(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

class WinFileBrowser : public FileBrowser {
public:
    const PathSyntax& Syntax() const override { return PathSyntax::Windows(); }

    std::vector<std::string> ListFiles(const std::string& folder,
                                       const std::function<bool(std::string_view)>& keep) override {
        NoCriticalErrorBoxes quiet;
        std::vector<std::string> names;
        FolderSearch search(folder);
        while (const WIN32_FIND_DATAW* entry = search.Next()) {
            if (entry->dwFileAttributes & (kHiddenAttributes | kNotAFileAttributes))
                continue;
            std::string name = Narrow(entry->cFileName);
            if (keep(name))
                names.push_back(std::move(name));
        }
        return names;
    }

    std::vector<std::string> ListFolders(const std::string& folder) override {
        NoCriticalErrorBoxes quiet;
        std::vector<std::string> names;
        FolderSearch search(folder);
        while (const WIN32_FIND_DATAW* entry = search.Next()) {
            if (!(entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
                (entry->dwFileAttributes & kHiddenAttributes) || IsDotEntry(entry->cFileName)) {
                continue;
            }
            names.push_back(Narrow(entry->cFileName));
        }
        return names;
    }

    std::string WorkingDirectory() override {
        const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
        if (size == 0)
            return kFallbackRoot;
        std::wstring buffer(size, L'\0');
        const DWORD length = ::GetCurrentDirectoryW(size, buffer.data());
        if (length == 0 || length >= size)
            return kFallbackRoot;
        buffer.resize(length);
        return Narrow(buffer);
    }

    void SetWorkingDirectory(const std::string& folder) override {
        NoCriticalErrorBoxes quiet;
        if (!::SetCurrentDirectoryW(Wide(folder).c_str()))
            ThrowLastError();
    }

    std::vector<DriveInfo> Drives() override {
        NoCriticalErrorBoxes quiet;
        std::vector<DriveInfo> drives;
        const DWORD size = ::GetLogicalDriveStringsW(0, nullptr);
        if (size == 0)
            return drives;
        std::wstring roots(size, L'\0');
        const DWORD length = ::GetLogicalDriveStringsW(size, roots.data());
        if (length == 0 || length > size)
            return drives;
        // "C:\<NUL>D:\<NUL><NUL>"
        for (const wchar_t* root = roots.c_str(); *root != L'\0'; root += wcslen(root) + 1) {
            // The call takes no size query; MAX_PATH + 1 is the most it ever writes.
            std::wstring label(kLabelSize, L'\0');
            if (::GetVolumeInformationW(root, label.data(), kLabelSize, nullptr, nullptr, nullptr,
                                        nullptr, 0)) {
                label.resize(wcslen(label.c_str()));
            } else {
                label.clear();  // not ready, no medium: listed without a label
            }
            drives.push_back({Narrow(root), Narrow(label)});
        }
        return drives;
    }

    std::string DriveFolder(const std::string& root) override {
        // "D:" alone names the current folder on D:, as the system keeps it for the process.
        if (root.size() < 2 || root[1] != ':')
            return root;
        NoCriticalErrorBoxes quiet;
        const std::wstring drive = Wide(root.substr(0, 2));
        DWORD size = ::GetFullPathNameW(drive.c_str(), 0, nullptr, nullptr);
        while (size != 0) {
            std::wstring full(size, L'\0');
            const DWORD length = ::GetFullPathNameW(drive.c_str(), size, full.data(), nullptr);
            if (length == 0)
                break;
            if (length < size) {
                full.resize(length);
                // Cleaned as the program keeps paths: no separator at the end but a root's.
                const std::string folder = Syntax().Absolute(root, Narrow(full));
                return IsFolder(folder) ? folder : root;
            }
            size = length;
        }
        return root;
    }

    void CheckFolder(const std::string& folder) override {
        NoCriticalErrorBoxes quiet;
        const DWORD attributes = ::GetFileAttributesW(Wide(folder).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            ThrowLastError();
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            throw InOutError(io_code::kPathNotFound);
    }

    void CheckExists(const std::string& path) override {
        NoCriticalErrorBoxes quiet;
        if (::GetFileAttributesW(Wide(path).c_str()) == INVALID_FILE_ATTRIBUTES)
            ThrowLastError();
    }

    bool IsFolder(const std::string& path) override {
        NoCriticalErrorBoxes quiet;
        const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
};

}  // namespace

std::unique_ptr<FileBrowser> MakeHostFileBrowser() {
    return std::make_unique<WinFileBrowser>();
}

}  // namespace platform
