// Pictures in the everyday formats (PNG, GIF, JPEG, BMP), decoded by the platform's maintained
// decoders: libpng, giflib, libjpeg-turbo and gdk-pixbuf's BMP loader on Linux, the Windows
// Imaging Component on Windows. The program keeps no decoder of its own for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/RunError.h"

namespace platform {

// A decoded picture in grey: one byte a pixel, 0 black to 255 white, row by row from the top.
// Transparent pixels are laid on white.
struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height

    std::uint8_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// The largest picture decoded: its header is checked before any pixel, so that a header that
// declares 60000 x 60000 pixels costs nothing. Four megapixels are plenty for a 72 x 14 logo.
inline constexpr std::uint64_t kLargestPicturePixels = 4'000'000;

// The most bytes of a picture file read: a four-megapixel picture in any sane encoding fits.
inline constexpr std::size_t kLargestPictureFile = 64 * 1024 * 1024;

// The most scans a JPEG may hold. A progressive picture is read scan by scan, each a walk over
// all of its blocks, and a scan can be a few bytes: repeated, one scan made a file of 8 MB take
// ten minutes. Real files have up to a dozen or so; past this the picture is refused.
inline constexpr int kLargestJpegScans = 300;

// The most bytes of compressed text and colour profiles (zTXt, compressed iTXt, iCCP) a PNG
// may hold. Deflate inflates at most about 1032 bytes from one, and a decoder may keep all it
// inflates: 32 KiB could become 32 MiB. Real files have a profile of a few kilobytes and a
// little compressed text; uncompressed text costs no more than its size.
inline constexpr std::size_t kLargestPngCompressedText = 32 * 1024;

// The most memory libjpeg-turbo may take for one picture, besides the file and the decoded grey
// picture: it counts its allocations against it. A progressive colour JPEG of four megapixels
// needs about 24 MiB of coefficients.
inline constexpr std::size_t kLargestDecoderMemory = 40 * 1024 * 1024;

// Why a picture could not be decoded, in a sentence that follows the file's name ("is cut
// short", "declares 60000 x 60000 pixels, more than 4000000").
class PictureError : public RunError {
public:
    using RunError::RunError;
};

// Refuses a declared size of no pixels or of more than kLargestPicturePixels (PictureError).
void CheckPictureSize(std::uint64_t width, std::uint64_t height);

// Refuses, before any decoder sees the file, a header that declares no pixels or more than
// kLargestPicturePixels, and a BMP header whose information header or rows offset would have
// a decoder gather more bytes than the file has (PictureError); says nothing of a file whose
// size it cannot find. Both platforms' DecodePicture call it first.
void CheckDeclaredSize(std::span<const std::uint8_t> bytes);

// Refuses, before any decoder sees the file, what would cost a decoder far more than its size
// (PictureError): a JPEG of more than kLargestJpegScans scans, a PNG of more than
// kLargestPngCompressedText bytes of compressed text and profiles. It walks the segments and
// chunks without decoding any. Both platforms' DecodePicture call it after CheckDeclaredSize.
void CheckPictureStructure(std::span<const std::uint8_t> bytes);

// A GIF of its first frame alone: the file's header and colours, the last graphic control
// extension before the frame (its transparency) and the frame, then the end. A decoder that
// reads every block of a file (the Windows Imaging Component under Wine does, keeping every
// frame's pixels) then has one frame to read: a GIF of a million comments took it 44 s. Nothing
// when the file is to be decoded as it is: not a GIF, its first frame cut short or missing (for
// the decoder to refuse), or nothing but that frame.
std::optional<std::vector<std::uint8_t>> FirstGifFrame(std::span<const std::uint8_t> bytes);

// The refusals of the limits above, in the same words wherever they are found (by the check
// before decoding or by a decoder's own limit).
PictureError TooManyScansError();
PictureError DecoderMemoryError();

// Decodes the first frame of a PNG (1 to 16 bits, palette, grey, alpha, interlaced), GIF,
// JPEG or BMP (any depth, RLE, top-down) file from its bytes, as its first bytes tell.
// Throws PictureError.
GreyPicture DecodePicture(std::span<const std::uint8_t> bytes);

}  // namespace platform
