// A file written into a queue folder so that the write can be taken back until it is kept. A
// queue's add writes its file first and raises the queue's flag after; when the flag cannot be
// raised, or a signal ends the program before it is, the folder goes back to what it was: the
// file written is removed, or the file it replaced, kept aside meanwhile under a temporary name
// beside it, is put back.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/RemovalOnSignal.h"

namespace platform {

class PlacedFile {
public:
    // Writes `bytes` as the file `path` (a host path) as WriteWholeFile does, a file of that
    // name kept aside first. The notes are the line written to standard error when a signal
    // takes the write back: `removedNote` when the write created the file, `putBackNote` when it
    // replaced one. Throws RunError when the file cannot be written or the old one
    // cannot be kept aside, with nothing changed.
    PlacedFile(std::string path, std::span<const std::uint8_t> bytes, std::string_view removedNote,
               std::string_view putBackNote);
    // Takes the write back unless it was kept or taken back.
    ~PlacedFile();
    PlacedFile(const PlacedFile&) = delete;
    PlacedFile& operator=(const PlacedFile&) = delete;

    const std::string& Path() const { return path_; }
    // True when the write replaced a file.
    bool Replaced() const { return !aside_.empty(); }

    // The write stays; the copy kept aside goes.
    void Keep() noexcept;
    // Removes the file written, or puts the one it replaced back in its place. False when that
    // failed (the file written then stays). Once settled (kept or taken back), nothing more.
    bool TakeBack() noexcept;

private:
    std::string path_;
    std::string aside_;  // the replaced file's copy; empty when the write created the file
    bool settled_ = false;
    RemovalOnSignal asideRemoval_;  // aside_, removed when a signal finds the step complete
    UndoOnSignal undo_;
};

}  // namespace platform
