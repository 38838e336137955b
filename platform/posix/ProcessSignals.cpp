// The signal handling of the programs on POSIX hosts (see RemovalOnSignal.h). The handler
// removes what is registered and ends the process with the same signal; it uses only calls
// that are safe in a signal handler.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include <cstring>

#include "platform/RemovalOnSignal.h"
#include "platform/RemovalTable.h"

namespace platform {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
// How long a child passed the signal has to end by itself: 200 ticks of 10 ms.
constexpr int kChildGraceTicks = 200;
constexpr long kChildTickNanoseconds = 10'000'000;

// The process that installed the handler: a child forked before it runs another program
// inherits the handler, and must not remove its parent's files.
volatile pid_t gOwner = 0;

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Removes the entries directly inside a folder. readdir may allocate, so the folder is read
// with the system call itself where the host has one (Linux); entries removed while reading
// may shift the rest, so it reads again until a pass removes nothing.
void EmptyFolder(const char* path) {
#ifdef __linux__
    int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    alignas(struct dirent64) char buffer[4096];
    for (bool removed = true; removed;) {
        removed = false;
        ::lseek(folder, 0, SEEK_SET);
        ssize_t size;
        while ((size = ::getdents64(folder, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < size;) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
                if (!IsDotOrDotDot(entry->d_name) && ::unlinkat(folder, entry->d_name, 0) == 0)
                    removed = true;
                at += entry->d_reclen;
            }
        }
    }
    ::close(folder);
#else
    (void)path;  // only an empty folder can be removed here
#endif
}

void RemoveRegistered() {
    // Files first: a registered file may lie in a registered folder.
    for (removal::Slot& slot : removal::gSlots) {
        if (slot.state.load() == removal::kFile)
            ::unlink(slot.path);
    }
    for (removal::Slot& slot : removal::gSlots) {
        if (slot.state.load() == removal::kFolder) {
            EmptyFolder(slot.path);
            ::rmdir(slot.path);
        }
    }
}

// Takes back the registered queue writes, last registered first.
void UndoRegistered() {
    for (int i = removal::kUndoSlotCount - 1; i >= 0; --i) {
        removal::UndoSlot& slot = removal::gUndoSlots[i];
        const int state = slot.state.load();
        if (state != removal::kUndoRemove && state != removal::kUndoRestore)
            continue;
        const bool undone = state == removal::kUndoRemove
                                ? ::unlink(slot.target) == 0 || errno == ENOENT
                                : ::rename(slot.aside, slot.target) == 0;
        if (undone)
            (void)!::write(STDERR_FILENO, slot.note, ::strlen(slot.note));
    }
}

// Passes the signal on to the registered child's group and waits for the child: a moment for
// it to end by itself, then its group is killed. A child that ended with status 0 had done its
// work: its note says so, and the result is true.
bool EndChild(int signalNumber) {
    const pid_t child = removal::gChild.process.load();
    if (child <= 0)
        return false;
    ::kill(-child, signalNumber);
    int status = 0;
    pid_t done = 0;
    for (int tick = 0; tick < kChildGraceTicks; ++tick) {
        done = ::waitpid(child, &status, WNOHANG);
        if (done == child || (done < 0 && errno != EINTR))
            break;
        struct timespec pause {
            0, kChildTickNanoseconds
        };
        ::nanosleep(&pause, nullptr);
    }
    if (done != child && !(done < 0 && errno == ECHILD)) {
        ::kill(-child, SIGKILL);
        while ((done = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
        }
    }
    if (done == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        const char* note = removal::gChild.note;
        (void)!::write(STDERR_FILENO, note, ::strlen(note));
        return true;
    }
    return false;
}

extern "C" void EndOnSignal(int signalNumber) {
    // A step that a signal must not split is under way (EndingSignalsDeferred): noted, the
    // signal is raised again once the step is done. Noted first and looked for after, so that
    // either this handler or the step takes it back, never neither.
    removal::gDeferred.store(signalNumber);
    if (removal::gDeferring.load() > 0 || removal::gDeferred.exchange(0) == 0)
        return;
    if (::getpid() == gOwner) {
        const int savedErrno = errno;
        if (!EndChild(signalNumber))
            UndoRegistered();
        RemoveRegistered();
        errno = savedErrno;
    }
    // The signal is blocked while its handler runs: raised again with its default action, it
    // ends the process as soon as the handler returns, with the status the signal gives.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    ::sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signalNumber, &defaultAction, nullptr);
    ::raise(signalNumber);
}

}  // namespace

void SetUpProcessSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);

    gOwner = ::getpid();
    struct sigaction cleanup {};
    cleanup.sa_handler = EndOnSignal;
    ::sigemptyset(&cleanup.sa_mask);
    for (int signalNumber : kEndingSignals)
        ::sigaddset(&cleanup.sa_mask, signalNumber);  // one cleanup at a time
    for (int signalNumber : kEndingSignals) {
        struct sigaction previous {};
        ::sigaction(signalNumber, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN)
            ::sigaction(signalNumber, &cleanup, nullptr);
    }
}

}  // namespace platform
