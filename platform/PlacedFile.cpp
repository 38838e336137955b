#include "platform/PlacedFile.h"

#include <utility>

#include "platform/ByteFile.h"
#include "platform/RunError.h"
#include "platform/WritingSteps.h"

namespace platform {

PlacedFile::PlacedFile(std::string path, std::span<const std::uint8_t> bytes,
                       std::string_view removedNote, std::string_view putBackNote)
    : path_(std::move(path)) {
    writing::KeepAside(path_, aside_, asideRemoval_);
    try {
        WriteWholeFile(path_, bytes);
    } catch (const RunError&) {
        if (!aside_.empty())
            writing::RemoveQuietly(aside_);
        asideRemoval_.Cancel();
        throw;
    }
    undo_.Register(path_, aside_, aside_.empty() ? removedNote : putBackNote);
}

PlacedFile::~PlacedFile() {
    TakeBack();
}

void PlacedFile::Keep() noexcept {
    if (settled_)
        return;
    settled_ = true;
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
    try {
        if (aside_.empty()) {
            DeleteFile(path_);
        } else {
            writing::MoveOver(aside_, path_);
        }
    } catch (const RunError&) {
        if (!aside_.empty())
            writing::RemoveQuietly(aside_);
        asideRemoval_.Cancel();
        return false;
    }
    asideRemoval_.Cancel();
    return true;
}

}  // namespace platform
