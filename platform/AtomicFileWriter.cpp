// AtomicFileWriter's policy, the same on every system; the system's steps are in
// WritingSteps.h.
#include <utility>

#include "platform/ByteFile.h"
#include "platform/InjectedDiskFull.h"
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

AtomicFileWriter::AtomicFileWriter(std::string path, Use use)
    : path_(std::move(path)), use_(use), file_(writing::NoFile()) {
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
    const std::span<const std::uint8_t> fitting = bytes.first(WritableBytes(bytes.size()));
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
