/*
 * Construction sets any old file aside, the caller writes and calls Written, and the first Keep or
 * TakeBack settles the step for good; destroying an unsettled object takes the write back.
 */
#include "platform/PlacedFile.h"

#include <utility>

#include "platform/ByteFile.h"
#include "platform/RunError.h"
#include "platform/WritingSteps.h"

namespace platform {

PlacedFile::PlacedFile(std::string path, std::string_view removedNote, std::string_view putBackNote)
    : path_(std::move(path)), removedNote_(removedNote), putBackNote_(putBackNote) {
    writing::KeepAside(path_, aside_, asideRemoval_);
}

PlacedFile::~PlacedFile() {
    TakeBack();
}

void PlacedFile::Written() noexcept {
    if (settled_ || written_)
        return;
    written_ = true;
    undo_.Register(path_, aside_, aside_.empty() ? removedNote_ : putBackNote_);
}

void PlacedFile::Keep() noexcept {
    if (settled_)
        return;
    settled_ = true;
    // Cancelled before the copy goes, so that a signal cannot undo a kept write from a copy
    // already removed.
    undo_.Cancel();
    if (!aside_.empty())
        writing::RemoveQuietly(aside_);
    asideRemoval_.Cancel();
}

bool PlacedFile::TakeBack() noexcept {
    if (settled_)
        return false;
    settled_ = true;
    undo_.Cancel();
    bool undone = true;
    try {
        if (!written_) {
            undone = true;  // the file is as it was
        } else if (aside_.empty()) {
            DeleteFile(path_);
        } else {
            writing::MoveOver(aside_, path_);
        }
    } catch (const RunError&) {
        undone = false;
    }
    // After a successful move back no copy is left under aside_; when the move failed, the copy
    // goes and the new file stays.
    if (!aside_.empty() && !(written_ && undone))
        writing::RemoveQuietly(aside_);  // not moved back: no longer needed
    asideRemoval_.Cancel();
    return undone;
}

}  // namespace platform
