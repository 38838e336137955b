/*
 * Places files as one step that can be undone until Keep. A file goes through Prepare, then the
 * write, then Written, and only then joins placed_, the list that Keep settles and TakeBack
 * undoes. Both empty that list, so the destructor's TakeBack finds nothing to do after either.
 * PlaceAll takes a batch the same way but gathers run-time errors per file.
 */
#include "palmdesktop/QueuedFiles.h"

#include "platform/RunError.h"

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

std::unique_ptr<platform::PlacedFile> QueuedFiles::Prepare(const std::string& path,
                                                           const std::string& name) {
    // Both lines a signal may have to write are composed before the file is written: one for a
    // file taken out, one for a replaced file put back.
    return std::make_unique<platform::PlacedFile>(
        path, kInterrupted + name + kRemoved + kLineEnd,
        kInterrupted + std::string(kPutBackBefore) + name + kPutBack + kLineEnd);
}

void QueuedFiles::Place(const std::string& path, const std::string& name,
                        std::span<const std::uint8_t> bytes) {
    std::unique_ptr<platform::PlacedFile> file = Prepare(path, name);
    files_.WriteFile(path, bytes);  // a file prepared and not written goes back as it was
    file->Written();
    placed_.push_back({std::move(file), name});
}

std::vector<std::string> QueuedFiles::PlaceAll(std::span<const platform::FileToWrite> files,
                                               std::span<const std::string> names) {
    std::vector<std::string> failures(files.size());
    std::vector<std::unique_ptr<platform::PlacedFile>> prepared;
    std::vector<platform::FileToWrite> writable;
    std::vector<std::size_t> fileOf;  // the index in `files` of each writable file
    for (std::size_t i = 0; i < files.size(); ++i) {
        try {
            prepared.push_back(Prepare(files[i].path, names[i]));
        } catch (const platform::RunError& error) {
            failures[i] = error.what();
            continue;
        }
        writable.push_back(files[i]);
        fileOf.push_back(i);
    }
    const std::vector<std::string> notWritten = files_.WriteFiles(writable);
    for (std::size_t j = 0; j < prepared.size(); ++j) {
        if (!notWritten[j].empty()) {
            // Positions shift once a file is skipped: if the second of three cannot be prepared,
            // fileOf is {0, 2}, and the reason in notWritten[1] belongs in failures[2].
            failures[fileOf[j]] = notWritten[j];
            continue;
        }
        prepared[j]->Written();
        placed_.push_back({std::move(prepared[j]), names[fileOf[j]]});
    }
    return failures;
}

void QueuedFiles::Keep() {
    for (Placed& placed : placed_)
        placed.file->Keep();
    placed_.clear();
}

std::vector<std::string> QueuedFiles::TakeBack() {
    std::vector<std::string> said(placed_.size());
    // Last first matters when one path was placed twice: the later placement set aside the earlier
    // one's file, so it must be undone before the original can return. Three files are visited as
    // 2, 1, 0, an empty list not at all, and said[i] keeps the order of placing.
    for (std::size_t i = placed_.size(); i-- > 0;) {
        Placed& placed = placed_[i];
        // Asked before TakeBack, so that the answer tells how the file was placed, whatever the
        // undoing changes.
        const bool replaced = placed.file->Replaced();
        const bool undone = placed.file->TakeBack();
        if (replaced) {
            said[i] = kPutBackBefore + placed.name + (undone ? kPutBack : kNotPutBack);
        } else {
            said[i] = placed.name + (undone ? kRemoved : kNotRemoved);
        }
    }
    placed_.clear();
    return said;
}

std::string JoinedSentences(const std::vector<std::string>& sentences) {
    std::string joined;
    for (const std::string& sentence : sentences) {
        // No separator goes before the first sentence, and an empty list gives an empty string.
        if (!joined.empty())
            joined += kJoin;
        joined += sentence;
    }
    return joined;
}

}  // namespace palmdesktop
