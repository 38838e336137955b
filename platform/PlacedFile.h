// A file written into a queue folder so that the write can be taken back until it is kept. A
// queue's add writes its files first and raises the queue's flag after; when the flag cannot be
// raised, or a signal ends the program before it is, the folder goes back to what it was: a
// file written is removed, or the file it replaced, kept aside meanwhile under a temporary name
// beside it, is put back.
#pragma once

#include <string>
#include <string_view>

#include "platform/RemovalOnSignal.h"

namespace platform {

class PlacedFile {
public:
    // Makes ready to write the file `path` (a host path): a file of that name is kept aside.
    // The writing is the caller's (a write that replaces the file whole, as WriteWholeFile
    // does); Written() says it is done. The notes are the line written to standard error when a
    // signal takes the write back: `removedNote` when the write created the file, `putBackNote`
    // when it replaced one. Throws RunError when the old file cannot be kept aside.
    PlacedFile(std::string path, std::string_view removedNote, std::string_view putBackNote);
    // Takes the write back unless it was kept or taken back.
    ~PlacedFile();
    PlacedFile(const PlacedFile&) = delete;
    PlacedFile& operator=(const PlacedFile&) = delete;

    const std::string& Path() const { return path_; }
    // True when a file of that name was there before.
    bool Replaced() const { return !aside_.empty(); }

    // The file has been written: from now on it is taken back, on a signal too, unless kept.
    void Written() noexcept;
    // The write stays; the copy kept aside goes.
    void Keep() noexcept;
    // Removes the file written, or puts the one it replaced back in its place; a file never
    // written is left as it is. False when that failed (the file written then stays). Once
    // settled (kept or taken back), nothing more.
    bool TakeBack() noexcept;

private:
    std::string path_;
    std::string aside_;  // the replaced file's copy; empty when there was no file
    bool written_ = false;
    bool settled_ = false;
    std::string removedNote_;
    std::string putBackNote_;
    RemovalOnSignal asideRemoval_;  // aside_, removed when a signal finds the step complete
    UndoOnSignal undo_;
};

}  // namespace platform
