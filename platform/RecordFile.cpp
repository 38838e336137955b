// Reading a RecordFile through its block, the same on every system; ReadAt, the read from the
// file itself, is the system's part (posix/ByteFile.cpp, win32/ByteFile.cpp).
#include <algorithm>

#include "platform/ByteFile.h"
#include "platform/RunError.h"

namespace platform {

void RecordFile::Read(std::span<std::uint8_t> out) {
    std::size_t done = 0;
    while (done < out.size()) {
        if (position_ < blockStart_ || position_ >= blockStart_ + blockSize_) {
            blockStart_ = position_;
            blockSize_ = ReadAt(block_.data(), block_.size(), position_);
            if (blockSize_ == 0)
                throw InOutError(io_code::kReadPastEnd);  // the bytes before it were read
        }
        const std::size_t offset = static_cast<std::size_t>(position_ - blockStart_);
        const std::size_t n = std::min(out.size() - done, blockSize_ - offset);
        std::copy_n(block_.data() + offset, n, out.data() + done);
        done += n;
        position_ += n;
    }
}

std::uint8_t RecordFile::ReadByte() {
    if (position_ >= blockStart_ && position_ < blockStart_ + blockSize_)
        return block_[static_cast<std::size_t>(position_++ - blockStart_)];
    std::uint8_t byte = 0;
    Read(std::span(&byte, 1));
    return byte;
}

}  // namespace platform
