// Test helper: holds a file open without sharing, as another program would, until told to let
// go. Usage: hold_file <path> <ready event> <release event>. Signals the ready event once the
// file is open, then waits (at most a minute) for the release event. Exit code 0 on success.
#include "platform/win32/WinApi.h"

namespace {

constexpr DWORD kMaxHoldMs = 60000;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    HANDLE file = ::CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    HANDLE ready = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    HANDLE release = ::OpenEventA(SYNCHRONIZE, FALSE, argv[3]);
    if (ready == nullptr || release == nullptr)
        return 4;
    ::SetEvent(ready);
    DWORD waited = ::WaitForSingleObject(release, kMaxHoldMs);
    ::CloseHandle(file);
    return waited == WAIT_OBJECT_0 ? 0 : 5;
}
