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

    // Writes `bytes` as the file `path` (a host path) through FileServices::WriteFile; `name`
    // is its name in the user's words (host text). Raises the run time's errors when it could
    // not be written, with nothing changed.
    void Place(const std::string& path, const std::string& name,
               std::span<const std::uint8_t> bytes);
    // Writes several files at once through FileServices::WriteFiles (which waits for the disk
    // once for them all), `names[i]` the name of `files[i]`. Per file, why it was not written
    // (a run-time error's text), empty when it was.
    std::vector<std::string> PlaceAll(std::span<const platform::FileToWrite> files,
                                      std::span<const std::string> names);
    bool Empty() const { return placed_.empty(); }

    // Every file placed stays.
    void Keep();
    // Takes back every file placed, the last first, and says what became of each, in the order
    // they were placed: "logo.pdb was taken out of the install folder again", "the logo.pdb
    // that waited there before was put back", or, when that failed, "logo.pdb could not be
    // taken out of the install folder again". Empty when nothing was placed.
    std::vector<std::string> TakeBack();

private:
    struct Placed {
        std::unique_ptr<platform::PlacedFile> file;
        std::string name;
    };
    // Keeps aside what `path` replaces; raises the run time's errors when that cannot be done.
    std::unique_ptr<platform::PlacedFile> Prepare(const std::string& path, const std::string& name);

    platform::FileServices& files_;
    std::vector<Placed> placed_;
};

// The sentences of QueuedFiles::TakeBack as one: joined by "; ".
std::string JoinedSentences(const std::vector<std::string>& sentences);

}  // namespace palmdesktop
