// The run time's I/O error codes for Windows system error codes.
#pragma once

#include <cstdint>

namespace platform {

// The I/O error code for a GetLastError() value. The run time reports the system's code as it
// is, except for a full disk, which it reports as 101 ("Disque plein"), and the end of a file,
// which it reports as 100.
int InOutCodeFromWinError(std::uint32_t winError);

}  // namespace platform
