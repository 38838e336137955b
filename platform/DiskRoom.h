// The room left on the disk as a writer sees it, a seam for tests: an AtomicFileWriter given
// one asks it how much of each write fits, and a write that does not fit whole fails as on a
// full disk (101 "Disque plein") after the part that fits. The program passes none, and then
// only the disk itself (or the file size limit) stops a write.
#pragma once

#include <cstddef>

namespace platform {

class DiskRoom {
public:
    virtual ~DiskRoom() = default;
    // How many of the `size` bytes of a write fit; they are taken from the room.
    virtual std::size_t Take(std::size_t size) = 0;
};

}  // namespace platform
