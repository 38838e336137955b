// The Imaging Component's failures in the words the Linux decoders give for the same files.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/win32/WinApi.h"

namespace platform {

// What a picture decoder says where Windows XP lacks the Imaging Component.
inline constexpr const char* kNoImagingComponent =
    "cannot be read: Windows XP reads pictures only with the Windows Imaging Component installed "
    "(it comes with .NET Framework 3.0, or on its own from Microsoft)";

// "error 0x88982F61".
std::string WicErrorCode(HRESULT result);

// The words for a decoding of the file `bytes` that failed with `result`, as the Linux
// decoders word the same faults: "is a broken PNG picture" (GIF, JPEG, BMP) for a file whose
// first bytes are a picture kind's, "is not a PNG, GIF, JPEG or BMP picture" for any other; the
// code follows in brackets.
std::string WicErrorWords(HRESULT result, std::span<const std::uint8_t> bytes);

}  // namespace platform
