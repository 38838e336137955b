#include "platform/win32/WinError.h"

#include "platform/RunError.h"
#include "platform/win32/WinApi.h"

namespace platform {

int InOutCodeFromWinError(std::uint32_t winError) {
    switch (winError) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return io_code::kDiskFull;
        case ERROR_HANDLE_EOF:
            return io_code::kReadPastEnd;
        default:
            return static_cast<int>(winError);
    }
}

}  // namespace platform
