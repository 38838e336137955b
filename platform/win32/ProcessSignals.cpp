// The programs' handling of Ctrl+C, Ctrl+Break and a closed console on Windows (see
// RemovalOnSignal.h). Windows has no file size signal. The console runs its control handler
// on a thread of its own: it removes what is registered and lets the default handler end the
// process. A file the program still holds open (written without sharing) cannot be removed
// then; the private temporary folder and the closed files in it can.
#include <cstring>
#include <string>

#include "platform/FsPath.h"
#include "platform/RemovalOnSignal.h"
#include "platform/RemovalTable.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinPath.h"

namespace platform {

namespace {

void EmptyFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW entry{};
    HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            ::DeleteFileW((folder + L"\\" + entry.cFileName).c_str());
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
}

BOOL WINAPI RemoveOnControl(DWORD) {
    // Queue writes of a step not complete are taken back first, last registered first.
    for (int i = removal::kUndoSlotCount - 1; i >= 0; --i) {
        removal::UndoSlot& slot = removal::gUndoSlots[i];
        const int state = slot.state.load();
        bool undone = false;
        if (state == removal::kUndoRemove) {
            undone = ::DeleteFileW(Wide(slot.target).c_str()) ||
                     ::GetLastError() == ERROR_FILE_NOT_FOUND;
        } else if (state == removal::kUndoRestore) {
            undone = ::MoveFileExW(Wide(slot.aside).c_str(), Wide(slot.target).c_str(),
                                   MOVEFILE_REPLACE_EXISTING) != 0;
        }
        if (undone) {
            DWORD written = 0;
            ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), slot.note,
                        static_cast<DWORD>(std::strlen(slot.note)), &written, nullptr);
        }
    }
    for (removal::Slot& slot : removal::gSlots) {
        if (slot.state.load() == removal::kFile)
            ::DeleteFileW(Wide(slot.path).c_str());
    }
    for (removal::Slot& slot : removal::gSlots) {
        if (slot.state.load() == removal::kFolder) {
            const std::wstring folder = Wide(slot.path);
            EmptyFolder(folder);
            ::RemoveDirectoryW(folder.c_str());
        }
    }
    return FALSE;  // the next handler, the default one, ends the process
}

}  // namespace

void SetUpProcessSignals() {
    ::SetConsoleCtrlHandler(RemoveOnControl, TRUE);
}

}  // namespace platform
