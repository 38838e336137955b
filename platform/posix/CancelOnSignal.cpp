// CancelOnSignal on POSIX hosts: a handler that only stores the signal's number and raises the
// flag (both lock-free atomics, safe in a handler), then puts the handlers before it back, so
// that a second signal ends the program at once.
#include <signal.h>

#include <atomic>

#include "platform/CancelOnSignal.h"

namespace platform {

namespace {

constexpr int kStoppingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = 3;

std::atomic<CancelFlag*> gFlag{nullptr};
std::atomic<int> gSignal{0};
struct sigaction gBefore[kSignalCount];
bool gInstalled[kSignalCount];

void RestoreBefore() {
    for (int i = 0; i < kSignalCount; ++i) {
        if (gInstalled[i])
            ::sigaction(kStoppingSignals[i], &gBefore[i], nullptr);
        gInstalled[i] = false;
    }
}

extern "C" void RaiseFlag(int signalNumber) {
    int none = 0;
    if (!gSignal.compare_exchange_strong(none, signalNumber))
        return;
    if (CancelFlag* flag = gFlag.load())
        flag->store(true);
    for (int i = 0; i < kSignalCount; ++i) {
        if (gInstalled[i])
            ::sigaction(kStoppingSignals[i], &gBefore[i], nullptr);
    }
}

}  // namespace

CancelOnSignal::CancelOnSignal(CancelFlag& flag) {
    static_assert(std::atomic<int>::is_always_lock_free &&
                  std::atomic<CancelFlag*>::is_always_lock_free);
    gSignal.store(0);
    gFlag.store(&flag);
    struct sigaction raise {};
    raise.sa_handler = RaiseFlag;
    ::sigemptyset(&raise.sa_mask);
    for (int signalNumber : kStoppingSignals)
        ::sigaddset(&raise.sa_mask, signalNumber);
    for (int i = 0; i < kSignalCount; ++i) {
        ::sigaction(kStoppingSignals[i], nullptr, &gBefore[i]);
        // A signal the program's caller ignores (nohup) stays ignored.
        gInstalled[i] = gBefore[i].sa_handler != SIG_IGN;
        if (gInstalled[i])
            ::sigaction(kStoppingSignals[i], &raise, nullptr);
    }
}

CancelOnSignal::~CancelOnSignal() {
    RestoreBefore();
    gFlag.store(nullptr);
}

bool CancelOnSignal::Signalled() const noexcept {
    return gSignal.load() != 0;
}

void CancelOnSignal::EndAsSignalled() {
    RestoreBefore();
    const int signalNumber = gSignal.load();
    ::raise(signalNumber != 0 ? signalNumber : SIGINT);
    // The handler before may have let the process go on: end it with the signal's default.
    ::signal(signalNumber != 0 ? signalNumber : SIGINT, SIG_DFL);
    ::raise(signalNumber != 0 ? signalNumber : SIGINT);
    ::_Exit(128 + (signalNumber != 0 ? signalNumber : SIGINT));
}

}  // namespace platform
