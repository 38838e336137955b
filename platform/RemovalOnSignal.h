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

// Called once at the start of each program (brivelink-cli, the window):
// - a write beyond the file size limit (ulimit -f) fails with "Disque plein" as on a full
//   disk, rather than ending the process with SIGXFSZ and leaving its temporary files;
// - SIGINT, SIGTERM and SIGHUP remove the registered temporary files and folders, then end
//   the process as the signal would have (same exit status). A signal the caller of the
//   program ignores (nohup) stays ignored.
// The library never changes signal handling by itself; only the programs' start-up does.
void SetUpProcessSignals();

}  // namespace platform
