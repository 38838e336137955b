// A full disk on cue, for tests on every OS: while an InjectedDiskFull lives, the program's
// atomic file writes (AtomicFileWriter, WriteWholeFile) take only `room` more bytes and then
// fail as a full disk makes them fail, with 101 "Disque plein". The program itself never makes
// one; without one every write takes all its bytes.
#pragma once

#include <cstddef>

namespace platform {

class InjectedDiskFull {
public:
    // Only one at a time.
    explicit InjectedDiskFull(std::size_t room);
    ~InjectedDiskFull();
    InjectedDiskFull(const InjectedDiskFull&) = delete;
    InjectedDiskFull& operator=(const InjectedDiskFull&) = delete;
};

// How many of the `size` bytes of a write fit: all of them, unless an InjectedDiskFull is in
// force; what fits is taken from its room.
std::size_t WritableBytes(std::size_t size);

}  // namespace platform
