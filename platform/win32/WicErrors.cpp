#include "platform/win32/WicErrors.h"

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

// The picture's kind by its first bytes, as the Linux decoders name it.
std::string KindOf(std::span<const std::uint8_t> bytes) {
    auto startsWith = [&](std::string_view signature) {
        return bytes.size() >= signature.size() &&
               std::equal(signature.begin(), signature.end(), bytes.begin(),
                          [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    };
    if (startsWith("\x89PNG"))
        return "PNG";
    if (startsWith("GIF8"))
        return "GIF";
    if (startsWith("\xFF\xD8"))
        return "JPEG";
    if (startsWith("BM"))
        return "BMP";
    return "";
}

}  // namespace

std::string WicErrorCode(HRESULT result) {
    char code[16];
    wsprintfA(code, "%08lX", static_cast<unsigned long>(result));
    return std::string("error 0x") + code;
}

std::string WicErrorWords(HRESULT result, std::span<const std::uint8_t> bytes) {
    // The Imaging Component says "unknown image format" also for a PNG it cannot decode: the
    // file's own first bytes tell a broken picture from a file of no picture kind.
    const std::string kind = KindOf(bytes);
    const std::string code = " (" + WicErrorCode(result) + ")";
    if (kind.empty())
        return "is not a PNG, GIF, JPEG or BMP picture" + code;
    return "is a broken " + kind + " picture" + code;
}

}  // namespace platform
