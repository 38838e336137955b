// SIGINT, SIGTERM and SIGHUP held back (blocked in the calling thread) for a few steps that
// must not be split by them: creating a temporary file and registering it for removal,
// starting a child and registering it for the signal. A signal that comes meanwhile is
// delivered as soon as they are released.
#pragma once

#include <pthread.h>
#include <signal.h>

namespace platform {

class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t ending;
        ::sigemptyset(&ending);
        for (int signalNumber : {SIGINT, SIGTERM, SIGHUP})
            ::sigaddset(&ending, signalNumber);
        ::pthread_sigmask(SIG_BLOCK, &ending, &before_);
    }
    ~EndingSignalsHeld() { Release(); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

    // The signal mask as it was before.
    const sigset_t* Before() const { return &before_; }

    void Release() {
        if (!released_)
            ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
        released_ = true;
    }

private:
    sigset_t before_;
    bool released_ = false;
};

}  // namespace platform
