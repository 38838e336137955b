// CancelOnSignal on Windows: a console control handler ahead of the program's own, which raises
// the flag at the first event and passes every later one on (to the handler that ends the
// program). Windows ends a process stopped by Ctrl+C with STATUS_CONTROL_C_EXIT.
#include <atomic>
#include <cstdlib>

#include "platform/CancelOnSignal.h"
#include "platform/win32/WinApi.h"

namespace platform {

namespace {

std::atomic<CancelFlag*> gFlag{nullptr};
std::atomic<bool> gSignalled{false};
constexpr UINT kControlCExit = 0xC000013A;

BOOL WINAPI RaiseFlag(DWORD) {
    if (gSignalled.exchange(true))
        return FALSE;
    if (CancelFlag* flag = gFlag.load())
        flag->store(true);
    return TRUE;
}

}  // namespace

CancelOnSignal::CancelOnSignal(CancelFlag& flag) {
    gSignalled.store(false);
    gFlag.store(&flag);
    ::SetConsoleCtrlHandler(RaiseFlag, TRUE);
}

CancelOnSignal::~CancelOnSignal() {
    ::SetConsoleCtrlHandler(RaiseFlag, FALSE);
    gFlag.store(nullptr);
}

bool CancelOnSignal::Signalled() const noexcept {
    return gSignalled.load();
}

void CancelOnSignal::EndAsSignalled() {
    ::SetConsoleCtrlHandler(RaiseFlag, FALSE);
    std::fflush(nullptr);
    ::ExitProcess(kControlCExit);
}

}  // namespace platform
