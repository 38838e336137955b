// SIGINT, SIGTERM and SIGHUP put off for the few steps between creating a file and registering
// it for removal, without a system call (blocking the signals, as EndingSignalsHeld does, costs
// two, which were a tenth of a logo's conversion): the programs' handler (ProcessSignals.cpp)
// finds a step under way, notes the signal and returns, and the step, once done, raises it
// again. A signal that another thread takes is put off too. Only the programs' own handler puts
// a signal off; any other handler, or none, acts on it at once.
#pragma once

#include <signal.h>

#include "platform/RemovalTable.h"

namespace platform {

class EndingSignalsDeferred {
public:
    EndingSignalsDeferred() noexcept { removal::gDeferring.fetch_add(1); }
    ~EndingSignalsDeferred() {
        // The handler notes the signal before it looks whether a step is under way, and this
        // step looks for a noted signal after it has ended: one of the two takes it back.
        if (removal::gDeferring.fetch_sub(1) == 1) {
            if (const int signalNumber = removal::gDeferred.exchange(0); signalNumber != 0)
                ::raise(signalNumber);
        }
    }
    EndingSignalsDeferred(const EndingSignalsDeferred&) = delete;
    EndingSignalsDeferred& operator=(const EndingSignalsDeferred&) = delete;
};

}  // namespace platform
