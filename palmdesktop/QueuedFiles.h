// The files that one add, or a batch of adds, writes into install folders, as one step that
// can be taken back. Each file is placed (written whole, a file it replaces kept aside); the
// step is kept once the install flag is raised. A step not kept is taken back, on a failure or
// when a signal ends the program first: every file placed is removed, or the file it replaced
// put back, so the queues are as they were before the step.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/FileServices.h"
#include "platform/PlacedFile.h"

namespace palmdesktop {

class QueuedFiles {
public:
    // `files` must outlive the step.
    explicit QueuedFiles(platform::FileServices& files) : files_(files) {}
    // Takes the step back unless it was kept.
    ~QueuedFiles();
    QueuedFiles(const QueuedFiles&) = delete;
    QueuedFiles& operator=(const QueuedFiles&) = delete;

    // Writes `bytes` as the file `path` (a host path); `name` is its name in the user's words
    // (host text). False when it could not be written, with nothing changed.
    bool Place(const std::string& path, const std::string& name,
               std::span<const std::uint8_t> bytes);
    bool Empty() const { return placed_.empty(); }

    // Every file placed stays.
    void Keep();
    // Takes back every file placed, the last first, and says what became of each, one
    // sentence per file joined by "; ": "logo.pdb was taken out of the install folder again",
    // "the logo.pdb that waited there before was put back", or, when that failed, "logo.pdb
    // could not be taken out of the install folder again". Empty when nothing was placed.
    std::string TakeBack();

private:
    struct Placed {
        std::unique_ptr<platform::PlacedFile> file;
        std::string name;
    };
    platform::FileServices& files_;
    std::vector<Placed> placed_;
};

}  // namespace palmdesktop
