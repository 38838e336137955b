// Ctrl+C that stops a step cleanly instead of ending the program at once: while an object of
// this class lives, the first SIGINT, SIGTERM or SIGHUP (on Windows: Ctrl+C, Ctrl+Break, the
// console closed) raises a cancel flag, which the step's waits watch (Sockets.h), so that the
// step can tidy up, say so and then end the program as the signal would have. A second one
// ends the program at once, through the handling SetUpProcessSignals installed. One object at
// a time.
#pragma once

#include "platform/Sockets.h"

namespace platform {

class CancelOnSignal {
public:
    explicit CancelOnSignal(CancelFlag& flag);
    ~CancelOnSignal();
    CancelOnSignal(const CancelOnSignal&) = delete;
    CancelOnSignal& operator=(const CancelOnSignal&) = delete;

    // True once a signal has raised the flag.
    bool Signalled() const noexcept;

    // Ends the process as the signal that raised the flag would have (its exit status, the
    // temporary files registered for removal removed).
    [[noreturn]] void EndAsSignalled();
};

}  // namespace platform
