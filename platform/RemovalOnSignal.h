// Temporary files and folders that must not outlive the program when a signal ends it
// (Ctrl+C, kill): each is registered from the moment it is made until it is renamed, removed
// or kept, and the signal handler that SetUpProcessSignals installs removes what is still
// registered before the process ends as the signal says.
//
// The registry is a fixed table in static storage, so that the handler reads it with plain
// loads and removes its entries with async-signal-safe calls only (unlink, rmdir, open and
// reading a folder through the system call itself): no allocation, no lock, no stdio.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class RemovalOnSignal {
public:
    enum class Kind {
        kFile,
        kFolder,  // removed with the plain files directly inside it
    };

    RemovalOnSignal() noexcept = default;
    ~RemovalOnSignal() { Cancel(); }
    RemovalOnSignal(const RemovalOnSignal&) = delete;
    RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;

    // Registers `path` (replacing what this object registered before). A path too long for
    // the table, or a full table, leaves it unregistered: the program goes on, and only a
    // signal would leave that one behind.
    void Register(const std::string& path, Kind kind) noexcept;

    // Takes the path out of the table; it is no longer removed on a signal.
    void Cancel() noexcept;

private:
    int slot_ = -1;
};

// A child process, leader of its own process group, that runs on behalf of the program (Wine
// writing a setting) from its start until it has been waited for. A signal that ends the
// program is passed on to its group, and the handler waits for the child before it ends the
// program, so that a cancelled step does not go on after the program has ended: when the child
// has not ended after a moment, its group is killed. When it turns out to have ended with
// status 0, its work was done before the signal came, and `noteIfDone` (one line) goes to
// standard error. POSIX hosts only; one child at a time.
class ChildOnSignal {
public:
    ChildOnSignal(int process, std::string_view noteIfDone) noexcept;
    ~ChildOnSignal();
    ChildOnSignal(const ChildOnSignal&) = delete;
    ChildOnSignal& operator=(const ChildOnSignal&) = delete;

private:
    int process_ = 0;
};

// A file written into a queue folder that must not stay there when a signal ends the program
// before the step it belongs to is complete (the install flag raised): from registration until
// Cancel, the handler removes `target`, or, when the write replaced a file, moves the copy kept
// aside at `aside` back over it, and writes `note` (one line) to standard error. When a
// registered child (ChildOnSignal) turns out to have finished its work before the signal, the
// step was complete and nothing is taken back.
class UndoOnSignal {
public:
    UndoOnSignal() noexcept = default;
    ~UndoOnSignal() { Cancel(); }
    UndoOnSignal(const UndoOnSignal&) = delete;
    UndoOnSignal& operator=(const UndoOnSignal&) = delete;

    // `aside` empty: the write created `target`. A path too long for the table, or a full
    // table, leaves it unregistered, as RemovalOnSignal does.
    void Register(const std::string& target, const std::string& aside,
                  std::string_view note) noexcept;
    void Cancel() noexcept;

private:
    int slot_ = -1;
};

// Called once at the start of each program (brivelink-cli, the window):
// - a write beyond the file size limit (ulimit -f) fails with "Disque plein" as on a full
//   disk, rather than ending the process with SIGXFSZ and leaving its temporary files;
// - SIGINT, SIGTERM and SIGHUP are passed on to a registered child's group (ChildOnSignal),
//   which is waited for; then they take back the registered queue writes (UndoOnSignal)
//   unless the child had finished its work, remove the registered temporary files and folders and
//   end the process as the signal would have (same exit status). A signal the caller of the program
//   ignores (nohup) stays ignored.
// The library never changes signal handling by itself; only the programs' start-up does.
void SetUpProcessSignals();

}  // namespace platform
