#include "palmdesktop/QueuedFiles.h"

namespace palmdesktop {

namespace {

constexpr const char* kJoin = "; ";
constexpr const char* kRemoved = " was taken out of the install folder again";
constexpr const char* kPutBackBefore = "the ";
constexpr const char* kPutBack = " that waited there before was put back";
constexpr const char* kNotRemoved = " could not be taken out of the install folder again";
constexpr const char* kNotPutBack = " that waited there before could not be put back";
// The line a signal that takes the file back writes to standard error.
constexpr const char* kInterrupted = "Interrupted: ";
constexpr const char* kLineEnd = ".\n";

}  // namespace

QueuedFiles::~QueuedFiles() {
    TakeBack();
}

bool QueuedFiles::Place(const std::string& path, const std::string& name,
                        std::span<const std::uint8_t> bytes) {
    std::unique_ptr<platform::PlacedFile> file =
        files_.PlaceFile(path, bytes, kInterrupted + name + kRemoved + kLineEnd,
                         kInterrupted + std::string(kPutBackBefore) + name + kPutBack + kLineEnd);
    if (!file)
        return false;
    placed_.push_back({std::move(file), name});
    return true;
}

void QueuedFiles::Keep() {
    for (Placed& placed : placed_)
        placed.file->Keep();
    placed_.clear();
}

std::string QueuedFiles::TakeBack() {
    std::string said;
    for (auto placed = placed_.rbegin(); placed != placed_.rend(); ++placed) {
        const bool replaced = placed->file->Replaced();
        const bool undone = placed->file->TakeBack();
        if (!said.empty())
            said += kJoin;
        if (replaced) {
            said += kPutBackBefore + placed->name + (undone ? kPutBack : kNotPutBack);
        } else {
            said += placed->name + (undone ? kRemoved : kNotRemoved);
        }
    }
    placed_.clear();
    return said;
}

}  // namespace palmdesktop
