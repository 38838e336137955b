// Byte files: the program's file routines. Each object owns one open handle and closes it
// in its destructor, so a file is closed on every path, failures included.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/RemovalOnSignal.h"

namespace platform {

class DiskRoom;

// The system's handle of an open file: a Windows HANDLE, a POSIX file descriptor elsewhere.
#ifdef _WIN32
using NativeFile = void*;
#else
using NativeFile = int;
#endif

// A file opened for reading only, as a logo reader opens it. The program asks for exclusive
// use of the file: on Windows it is opened without sharing, so a file that another program
// holds open cannot be read; POSIX has no share modes, so there it is simply opened read-only.
// Only regular files open: a directory, a FIFO, a pipe or a device raises the open error rather
// than blocking or reading endless data.
class InputFile {
public:
    // Throws FileOpenError naming the path when the file cannot be opened.
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Reads up to out.size() bytes from the current position and returns how many were read;
    // fewer at the end of the file. Throws InOutError on a read failure.
    std::size_t Read(std::span<std::uint8_t> out);

    // The file's size when it was opened: what a reader can make room for before it reads.
    // The file may have grown or shrunk since; Read tells what is there.
    std::uint64_t SizeAtOpen() const noexcept { return sizeAtOpen_; }

private:
    NativeFile file_;
    // A read that stops short exactly where the file ended when it was opened has found its
    // end: the system is not asked once more only to say so.
    std::uint64_t sizeAtOpen_ = 0;
    std::uint64_t position_ = 0;
};

// A file of single bytes read by position, opened in the run time's default file mode: read
// and write access to an existing file, sharing reading and writing with others (nothing is
// written through it). Every failure raises InOutError with its code; reading past the end
// raises code 100.
class RecordFile {
public:
    explicit RecordFile(const std::string& path);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // The file's size in bytes now; InOutError when it cannot be told.
    std::uint64_t Size();

    void Seek(std::uint64_t position) { position_ = position; }
    std::uint64_t Position() const noexcept { return position_; }

    // Reads exactly out.size() bytes at the current position and moves past them.
    void Read(std::span<std::uint8_t> out);
    std::uint8_t ReadByte();

private:
    // Reads up to `size` bytes at `offset` from the file itself; fewer only at its end.
    std::size_t ReadAt(std::uint8_t* data, std::size_t size, std::uint64_t offset);

    NativeFile file_;
    std::uint64_t position_ = 0;
    // The part of the file read last. Reads are served from it, so that reading byte by byte
    // costs one system call per block rather than per byte, and a long file is scanned to its
    // end in moments rather than minutes.
    static constexpr std::size_t kBlockSize = 4096;
    std::array<std::uint8_t, kBlockSize> block_{};
    std::uint64_t blockStart_ = 0;
    std::size_t blockSize_ = 0;
};

// Writes a file so that it is either complete or absent: a writer destroyed without a commit
// removes what it wrote and leaves any existing target untouched. A kept file is written to a
// temporary file in the target's folder, flushed to disk, and moved to the target name on
// Commit(), so no one ever sees it half-written. The temporary name is never longer than the
// target's name would allow: beside a name near the longest the file system takes, it is a
// short one of its own. A passing file is not flushed, and when no file
// of its name exists yet it is created under that name directly (exclusively, so nothing else
// is opened or followed), which saves the rename.
class AtomicFileWriter {
public:
    // What the file is for. A kept file stays (the settings, a copy queued for the handheld); a
    // passing file is only on its way elsewhere (the logo database, queued by a copy and then
    // deleted), where waiting for the disk would cost some fifty times the writing itself.
    enum class Use { kKept, kPassing };

    // Throws FileCreateError naming the target path when the file cannot be created. `room`,
    // when given, must outlive the writer: it limits what the writes may take (DiskRoom.h).
    explicit AtomicFileWriter(std::string path, Use use = Use::kKept, DiskRoom* room = nullptr);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Writes all bytes; a short write raises InOutError (101 "Disque plein" when the disk or
    // the file size limit is full).
    void Write(std::span<const std::uint8_t> bytes);

    // Gives the new file the owner and the permissions of the file it replaces, as far as the
    // system keeps them with the file (see writing::TakeOwnerAndMode); a new file otherwise
    // gets those of a file the program creates. Throws InOutError when they cannot be set.
    void TakeOwnerAndModeOfTarget();

    // Writes the `size` bytes of the open file `from` that start at `offset`, copied by the
    // system where it can (without passing through this process's memory), as Write would
    // write them; raises InOutError as Write does, and when `from` holds fewer bytes there.
    void Copy(NativeFile from, std::uint64_t offset, std::uint64_t size);

    // Completes the file: flushes a kept file to disk and moves a temporary file to the target
    // name. Throws InOutError on failure, and the file is then removed.
    void Commit();

private:
    std::string path_;
    Use use_;
    DiskRoom* room_;
    std::string writingPath_;  // the file being written, removed unless committed
    NativeFile file_;
    std::uint64_t written_ = 0;   // bytes written so far
    std::uint64_t handedOn_ = 0;  // bytes of them handed to the disk
    RemovalOnSignal removal_;     // writingPath_, also when a signal ends the program
};

// Deletes a file; throws InOutError on failure.
void DeleteFile(const std::string& path);

// Writes a whole file atomically (see AtomicFileWriter).
void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

// One file of WriteWholeFiles: where it goes and its bytes (which must outlive the call).
struct FileToWrite {
    std::string path;
    std::span<const std::uint8_t> bytes;
};

// Writes several files as WriteWholeFile writes each (complete under its name, or not at all,
// a file of that name replaced at once), but waits for the disk once for all of them: each is
// written under its own name when none has it (created exclusively) and otherwise under a
// temporary name beside its target, then all are flushed to disk together (one flush of their
// file system where the system has one, else each file's own; a file alone in its folder gets
// its own, which does not wait for what other programs write), then each temporary one is moved
// to its name; a file that fails on the way is removed. A batch of a thousand small files so
// costs about what copying them does, where a flush each would cost some fifty times more. One
// file failing does not stop the others. Returns, per file in order, why it is not in place:
// the text of the run-time error its writing raised ("Disque plein"), empty when it is.
std::vector<std::string> WriteWholeFiles(std::span<const FileToWrite> files,
                                         DiskRoom* room = nullptr);

}  // namespace platform
