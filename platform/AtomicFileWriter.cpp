// AtomicFileWriter's policy, the same on every system; the system's steps are in
// WritingSteps.h.
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "platform/ByteFile.h"
#include "platform/DiskRoom.h"
#include "platform/PathSyntax.h"
#include "platform/RunError.h"
#include "platform/WritingSteps.h"

namespace platform {

namespace {

// A kept file is handed to the disk in steps of this size as it is written, rather than all at
// the flush: the disk then writes one step while the next is being written, and the flush
// waits for the last step only. For a hive of a hundred megabytes that takes some forty
// milliseconds off the flush (measured on Linux 6.18, ext4).
constexpr std::uint64_t kFlushStep = std::uint64_t{8} << 20;

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string path, Use use, DiskRoom* room)
    : path_(std::move(path)), use_(use), room_(room), file_(writing::NoFile()) {
    if (use_ == Use::kPassing) {
        file_ = writing::CreateNew(path_, removal_);
        if (writing::IsOpen(file_)) {
            writingPath_ = path_;
            return;
        }
        // Something of that name exists (or the folder refuses): the temporary file replaces it
        // on commit, or reports why the file cannot be created.
    }
    file_ = writing::CreateTemporaryBeside(path_, writingPath_, removal_);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (writing::IsOpen(file_))
        writing::CloseQuietly(file_);
    if (!writingPath_.empty())
        writing::RemoveQuietly(writingPath_);
}

void AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
    const std::span<const std::uint8_t> fitting =
        bytes.first(room_ ? room_->Take(bytes.size()) : bytes.size());
    std::size_t done = 0;
    while (done < fitting.size()) {
        const std::size_t n = writing::WriteSome(file_, fitting.subspan(done));
        if (n == 0)
            throw InOutError(io_code::kDiskFull);
        done += n;
    }
    written_ += fitting.size();
    if (use_ == Use::kKept && written_ - handedOn_ >= kFlushStep) {
        writing::StartFlushing(file_, handedOn_, written_ - handedOn_);
        handedOn_ = written_;
    }
    if (fitting.size() < bytes.size())
        throw InOutError(io_code::kDiskFull);
}

void AtomicFileWriter::Copy(NativeFile from, std::uint64_t offset, std::uint64_t size) {
    const std::uint64_t fitting = room_ ? room_->Take(static_cast<std::size_t>(size)) : size;
    for (std::uint64_t done = 0; done < fitting;) {
        // In flush steps, so that the disk writes one while the next is copied.
        const std::uint64_t step = std::min(fitting - done, kFlushStep);
        const std::uint64_t n = writing::CopySome(file_, from, offset + done, step);
        if (n == 0)
            throw InOutError(io_code::kDiskFull);
        done += n;
        written_ += n;
        if (use_ == Use::kKept && written_ - handedOn_ >= kFlushStep) {
            writing::StartFlushing(file_, handedOn_, written_ - handedOn_);
            handedOn_ = written_;
        }
    }
    if (fitting < size)
        throw InOutError(io_code::kDiskFull);
}

void AtomicFileWriter::TakeOwnerAndModeOfTarget() {
    writing::TakeOwnerAndMode(file_, path_);
}

void AtomicFileWriter::Commit() {
    if (use_ == Use::kKept)
        writing::FlushToDisk(file_);
    const NativeFile file = std::exchange(file_, writing::NoFile());
    writing::Close(file);
    if (writingPath_ != path_)
        writing::MoveOver(writingPath_, path_);
    writingPath_.clear();
    removal_.Cancel();
}

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    AtomicFileWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
}

}  // namespace platform

namespace platform {

namespace {

// One file of a batch on its way: the file written (its own name when none had it, else a
// temporary one beside it), until it is in place.
struct BatchFile {
    std::string writingPath;
    bool direct = false;      // written under its own name: nothing to move
    RemovalOnSignal removal;  // writingPath, also when a signal ends the program
    std::string failure;      // why it failed (a run-time error's text); empty while it has not
    bool Failed() const { return !failure.empty(); }
};

// The folder part of a host path ("." for a bare name).
std::string FolderPart(const std::string& path) {
    const std::string name = PathSyntax::Host().LastPart(path);
    if (name.size() == path.size())
        return ".";
    return path.substr(0, path.size() - name.size());
}

// Writes `bytes` to a new file for `target` and closes it: the target itself when no file has
// its name (created exclusively, so nothing else is opened or followed), else a temporary file
// beside it; flushed to disk when `flush`. Throws what the steps raise; the file is then
// removed by the caller.
void WriteBatchFile(BatchFile& file, const std::string& target, std::span<const std::uint8_t> bytes,
                    bool sweep, bool flush, DiskRoom* room) {
    NativeFile native = writing::CreateNew(target, file.removal);
    if (writing::IsOpen(native)) {
        file.writingPath = target;
        file.direct = true;
    } else {
        native = writing::CreateTemporaryBeside(target, file.writingPath, file.removal, sweep);
    }
    try {
        const std::span<const std::uint8_t> fitting =
            bytes.first(room ? room->Take(bytes.size()) : bytes.size());
        std::size_t done = 0;
        while (done < fitting.size()) {
            const std::size_t n = writing::WriteSome(native, fitting.subspan(done));
            if (n == 0)
                throw InOutError(io_code::kDiskFull);
            done += n;
        }
        if (fitting.size() < bytes.size())
            throw InOutError(io_code::kDiskFull);
        if (flush)
            writing::FlushToDisk(native);
    } catch (...) {
        writing::CloseQuietly(native);
        throw;
    }
    writing::Close(native);
}

}  // namespace

std::vector<std::string> WriteWholeFiles(std::span<const FileToWrite> files, DiskRoom* room) {
    const bool flushEach = !writing::CanFlushFolder();
    std::vector<std::unique_ptr<BatchFile>> batch;
    batch.reserve(files.size());
    std::vector<std::string> folderOf;  // each file's folder
    std::map<std::string, std::size_t> filesIn;
    for (const FileToWrite& file : files)
        ++filesIn[folderOf.emplace_back(FolderPart(file.path))];
    // A file alone in its folder is flushed by itself: the file system's flush would wait for
    // all that is on its way to that disk, other programs' writes too.
    auto flushedAlone = [&](std::size_t i) { return flushEach || filesIn[folderOf[i]] == 1; };
    std::set<std::string> swept;  // the folders swept for leftovers, once each
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto& written = *batch.emplace_back(std::make_unique<BatchFile>());
        const bool firstInFolder = swept.insert(folderOf[i]).second;
        try {
            WriteBatchFile(written, files[i].path, files[i].bytes, firstInFolder, flushedAlone(i),
                           room);
        } catch (const RunError& error) {
            written.failure = error.what();
        }
    }
    if (!flushEach) {
        // One flush for each folder that several files went to; a failed one fails its files.
        std::set<std::string> flushed;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (batch[i]->Failed() || flushedAlone(i) || !flushed.insert(folderOf[i]).second)
                continue;
            try {
                writing::FlushFolderToDisk(folderOf[i]);
            } catch (const RunError& error) {
                for (std::size_t j = i; j < files.size(); ++j) {
                    if (!batch[j]->Failed() && folderOf[j] == folderOf[i])
                        batch[j]->failure = error.what();
                }
            }
        }
    }
    std::vector<std::string> failures;
    failures.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        BatchFile& written = *batch[i];
        if (!written.Failed()) {
            try {
                if (!written.direct)
                    writing::MoveOver(written.writingPath, files[i].path);
                written.writingPath.clear();
                written.removal.Cancel();
            } catch (const RunError& error) {
                written.failure = error.what();
            }
        }
        if (!written.writingPath.empty())
            writing::RemoveQuietly(written.writingPath);
        failures.push_back(written.failure);
    }
    return failures;
}

}  // namespace platform
