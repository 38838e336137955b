// J-Pilot's install queue as one install target, "J-Pilot". J-Pilot (a sync program for Palm
// handhelds on Linux) keeps its files in $JPILOT_HOME/.jpilot/, or ~/.jpilot/, and at each
// sync installs every file listed in the text file jpilot.install there: one absolute path a
// line, each line ending in a newline and read into a buffer of 1000 bytes. It drops the lines
// that installed and writes the failed ones back. It does not copy a file when it is listed,
// so the file must stay where its line says until then: Brivelink keeps the files it queues
// in a folder of its own ($XDG_DATA_HOME/brivelink/queue/, by default
// ~/.local/share/brivelink/queue/) and removes them once no line lists them any more.
//
// Built on POSIX only: there is no J-Pilot on Windows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "palmdesktop/InstallTargets.h"
#include "platform/RunError.h"

namespace palmdesktop {

// Whether this host has J-Pilot at all, so that the programs offer it only where it runs.
#ifdef _WIN32
inline constexpr bool kHostHasJPilot = false;
#else
inline constexpr bool kHostHasJPilot = true;
#endif

// Where the queue lives.
struct JPilotPlaces {
    std::string jpilotFolder;  // J-Pilot's folder, which holds jpilot.install
    std::string queueFolder;   // Brivelink's folder of the files listed there
};

// A file or folder of the queue that failed (J-Pilot's install list, the queue folder, a file
// in it): the run time's I/O error, and the path at fault, so that it is the one named.
class QueueFileError : public platform::InOutError {
public:
    QueueFileError(int code, std::string path) : InOutError(code), path_(std::move(path)) {}
    const std::string& Path() const noexcept { return path_; }

private:
    std::string path_;
};

// An environment variable's value, nullopt when unset or empty (platform::EnvironmentValue).
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string&)>;

// J-Pilot's places for this user, from $JPILOT_HOME, $HOME and $XDG_DATA_HOME; nullopt when
// J-Pilot's folder does not exist, or when no absolute folder for the queue can be named.
std::optional<JPilotPlaces> FindJPilot(const EnvironmentLookup& environment);
std::optional<JPilotPlaces> FindJPilot();

class JPilotQueue;

// J-Pilot's queue at the places FindJPilot finds; nullptr when it finds none.
std::unique_ptr<JPilotQueue> FindJPilotQueue();

class JPilotQueue : public InstallTargets {
public:
    explicit JPilotQueue(JPilotPlaces places);

    // One target, "J-Pilot", whose tooltip is J-Pilot's folder.
    int Count() const override;
    std::string Name(int index) const override;
    std::string Where(int index) const override;
    int DefaultIndex() const override;

    // Writes the database into the queue folder, under its file name when no file there has
    // it and otherwise with "-2", "-3"... before the extension, and appends the copy's path as
    // one line to jpilot.install (created when missing, a newline put first when its last line
    // lacks one, not appended when a line leads to the copy already). First removes the files
    // of the queue folder that no line leads to any more: J-Pilot has installed them. Lines
    // and files are compared as files (a line may spell the folder through a link), a line
    // read without its newline and a carriage return before it. The whole step runs under a
    // lock of Brivelink's own beside the queue folder ("queue.lock"), so that adds and
    // removals at once wait for each other. The folder of the result is the queue folder. On a
    // failure the install list is as it was and no copy is left; raises QueueError for a file name
    // with a folder, a path that J-Pilot cannot read back (too long, or holding a line break) and
    // an install list larger than J-Pilot ever writes (4 MiB), and QueueFileError, naming the file
    // or folder, for the run time's errors (101 "Disque plein"...).
    QueueResult Queue(int index, const std::string& fileName,
                      std::span<const std::uint8_t> database) override;

    // The lines of jpilot.install (empty ones left out, a carriage return before the newline
    // dropped), in their order, each with whether its file is there.
    QueueContents Waiting(int index) override;

    // Takes `file` out of jpilot.install: the lines that are exactly `file`, or, for a name
    // without "/", the lines whose last component it is (all naming one path; else the whole
    // line must be given). Every other line keeps its bytes. Brivelink's copy of the file in
    // its queue folder goes too; a file elsewhere, which J-Pilot's own tools listed, stays.
    // Holds the queue's lock, as Queue does, so that an add at the same time is not lost.
    void Remove(int index, const std::string& file) override;

    // The install list's path.
    std::string InstallListPath() const;

private:
    // The install list's bytes (empty when there is none). A list larger than J-Pilot ever
    // writes raises QueueError, `refusal` ending its message; the run time's errors raise
    // QueueFileError naming the list.
    std::vector<std::uint8_t> ReadInstallList(const std::string& refusal) const;

    JPilotPlaces places_;
};

}  // namespace palmdesktop
