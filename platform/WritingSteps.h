// The operating system's steps behind AtomicFileWriter, one set in posix/ByteFile.cpp and one
// in win32/ByteFile.cpp. The policy (which file is written, when it is flushed, moved to the
// target name or removed) is AtomicFileWriter.cpp's, the same on every system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/ByteFile.h"
#include "platform/RemovalOnSignal.h"

namespace platform::writing {

// The handle of no open file.
bool IsOpen(NativeFile file) noexcept;
NativeFile NoFile() noexcept;

// Creates `path` exclusively for writing and registers it with `removal`, with no ending
// signal between the two; NoFile() when a file of that name exists or the folder refuses.
NativeFile CreateNew(const std::string& path, RemovalOnSignal& removal);

// Creates a file of a new temporary name beside `target`, exclusively and registered with
// `removal` likewise; its path goes to `temporaryPath`. Throws FileCreateError naming the
// target when the folder takes no new file. Where the system leaves them, the leftovers of
// killed runs in that folder are removed first, unless `sweepLeftovers` is false (a batch
// sweeps a folder once, not once per file).
NativeFile CreateTemporaryBeside(const std::string& target, std::string& temporaryPath,
                                 RemovalOnSignal& removal, bool sweepLeftovers = true);

// Keeps the file `target` aside under a new temporary name beside it (named as
// CreateTemporaryBeside names one), registered with `removal`, so that it can be put back
// after `target` is replaced: POSIX links it (the file itself, with its mode, owner and
// times), Windows copies it. Its path goes to `asidePath`. Throws FileCreateError naming the
// target when it cannot; false, with nothing made, when there is no file `target`.
bool KeepAside(const std::string& target, std::string& asidePath, RemovalOnSignal& removal);

// Writes from the start of `bytes`; how many were written, 0 when the disk took none. Raises
// InOutError for the system's errors.
std::size_t WriteSome(NativeFile file, std::span<const std::uint8_t> bytes);

// Gives the file the owner and the permissions of the file at `original` (links followed),
// where the system keeps them with the file; nothing when `original` is missing. An owner this
// process may not give (only the superuser gives a file away) is kept as far as it may: the
// group when the process belongs to it. Raises InOutError when the permissions cannot be set.
void TakeOwnerAndMode(NativeFile file, const std::string& original);

// Copies up to `size` bytes of `from`, from `offset` on, to the end of what was written to
// `file`; how many were copied, 0 when the disk took none. Raises InOutError for the system's
// errors, and with io_code::kReadPastEnd when `from` ends at or before `offset`.
std::uint64_t CopySome(NativeFile file, NativeFile from, std::uint64_t offset, std::uint64_t size);

// Starts writing `size` bytes from `offset` to the disk, without waiting for them: FlushToDisk
// then has less to wait for. A hint only; where the system has no such call it does nothing.
void StartFlushing(NativeFile file, std::uint64_t offset, std::uint64_t size) noexcept;
// Raise InOutError for the system's errors.
void FlushToDisk(NativeFile file);
// Whether the system can flush every file written into a folder with one call
// (FlushFolderToDisk); where it cannot, each file is flushed with FlushToDisk.
bool CanFlushFolder() noexcept;
// Flushes to disk all that was written to the file system holding the host folder `folder`.
// Raises InOutError for the system's errors.
void FlushFolderToDisk(const std::string& folder);
void Close(NativeFile file);
// Puts `from` in the place of `to`, replacing a file there at once.
void MoveOver(const std::string& from, const std::string& to);

// Clean-up after a failure: errors are ignored.
void CloseQuietly(NativeFile file) noexcept;
void RemoveQuietly(const std::string& path) noexcept;

}  // namespace platform::writing
