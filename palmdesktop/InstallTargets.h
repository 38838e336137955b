// Where "Add to Palm" can send a database: the targets of one kind of sync software, each a
// handheld user (Palm Desktop's users) or a queue (J-Pilot's). The user box lists the targets
// of every kind found, and Add to Palm queues the database for the one chosen:
//
//   PalmDesktopUsers (TUserData) ─┐
//                                 ├─ InstallTargetList ─> user box, Queue(index, name, bytes)
//   JPilotQueue ──────────────────┘
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace palmdesktop {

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
};

}  // namespace palmdesktop
