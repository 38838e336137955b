// Where "Add to Palm" can send a database: the targets of one kind of sync software, each a
// handheld user (Palm Desktop's users) or a queue (J-Pilot's). The user box lists the targets
// of every kind found, and Add to Palm queues the database for the one chosen:
//
//   PalmDesktopUsers (TUserData) ─┐
//                                 ├─ InstallTargetList ─> user box, Queue(index, name, bytes)
//   JPilotQueue ──────────────────┘
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/RunError.h"

namespace palmdesktop {

// A queueing or a removal that a queue cannot take; what() tells why, naming the path or file.
// One of the run time's errors, so that whoever shows those shows this one too.
class QueueError : public platform::RunError {
public:
    using platform::RunError::RunError;
};

// A file that waits in a target's queue for the next sync.
struct WaitingFile {
    // The file as the queue names it, in the host's text: its name in a Palm Desktop user's
    // install folder, the line of J-Pilot's install list (an absolute path).
    std::string name;
    // The file's host path, to read it by.
    std::string path;
    // False when no file is there any more (a J-Pilot line whose file has gone).
    bool present = true;

    bool operator==(const WaitingFile&) const = default;
};

// What waits for a target's next sync.
struct QueueContents {
    std::vector<WaitingFile> files;  // in name order
    // Palm Desktop's install flag of the user: whether the next HotSync looks at the folder;
    // nullopt for a queue without one (J-Pilot), or when the flag cannot be read.
    std::optional<bool> flagRaised;
};

// What became of a file given to Queue.
struct QueueResult {
    bool queued = false;
    // The folder the file went to, or would have gone to, as the user knows it: a Palm
    // Desktop user's install folder in Palm Desktop's spelling, a host folder for J-Pilot.
    std::string folder;
    // The name of the file queued in that folder (a queue may give it a name of its own).
    std::string fileName;
    // The same folder as the host names it, where that is another path than `folder` (a Palm
    // Desktop under Wine: "/home/ann/.wine/drive_c/Palm Desktop/BenS/Install" beside
    // "C:\Palm Desktop\BenS\Install"); empty otherwise.
    std::string hostFolder;
};

// One database of a batch (InstallTargets::QueueAll): its file name (no folder, host text)
// and its bytes, which must outlive the call.
struct NamedDatabase {
    std::string fileName;
    std::span<const std::uint8_t> bytes;
};

// What became of one database of a batch: Queue's result, and when its queueing raised, what
// it raised (the result then not queued).
struct BatchQueueResult {
    QueueResult result;
    std::exception_ptr failure;
};

class InstallTargets {
public:
    virtual ~InstallTargets() = default;

    // The number of targets; 0 when there is none.
    virtual int Count() const = 0;

    // The target's name as the user box shows it, in the host's text (UTF-8 on POSIX).
    virtual std::string Name(int index) const = 0;

    // Where files for the target go, in the host's text: the user box's tooltip.
    virtual std::string Where(int index) const = 0;

    // The target offered first: Palm Desktop's last user, or 0.
    virtual int DefaultIndex() const = 0;

    // Queues a database for the target's next sync: `fileName` is its file name (no folder,
    // host text) and `database` its bytes. Each kind writes its own file where the database
    // waits, complete or not at all (no partial file is ever left under a name the sync
    // software reads). An index outside 0 .. Count() - 1 is the concern of each kind (Palm
    // Desktop passes it on, as its user box does). The kinds that can tell why a queueing
    // failed raise the run time's errors or QueueError; the others answer queued = false.
    virtual QueueResult Queue(int index, const std::string& fileName,
                              std::span<const std::uint8_t> database) = 0;

    // Queues several databases for the target, each as Queue queues one; one that fails leaves
    // the others to go. A kind that raises a flag for the sync raises it once for the whole
    // batch, after every file is written. Per database in order, what became of it. By
    // default, Queue for each.
    virtual std::vector<BatchQueueResult> QueueAll(int index,
                                                   std::span<const NamedDatabase> databases);

    // The files that wait for the target's next sync. Raises the run time's errors when the
    // queue cannot be read; a queue that was never made is empty.
    virtual QueueContents Waiting(int index) = 0;

    // Takes the file named `file` (a name as Waiting gives it) out of the target's queue, and
    // nothing else: no other file, line or user's flag changes. Raises QueueError naming the
    // file when it does not wait there, and the run time's errors when it cannot be removed.
    virtual void Remove(int index, const std::string& file) = 0;
};

}  // namespace palmdesktop
