// Pictures built to cost a decoder far more than their size (support/PictureBombs.h): each is
// refused in the same words on both platforms before a decoder walks it, or decoded, its
// first picture whole. The check of the bytes that comes first is tested on its own below:
// what it counts and what it lets through.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/PictureDecoder.h"
#include "support/PictureBombs.h"

namespace logo {
namespace {

namespace bombs = picture_bombs;
using bombs::Bytes;
using platform::GreyPicture;

// The bytes of one zTXt chunk's data in bombs::Png, from the file's growth by one chunk.
std::size_t TextChunkData(std::size_t inflated) {
    return bombs::Png({.textChunks = 1, .inflated = inflated}).size() - bombs::Png({}).size() - 12;
}

std::string Refusal(std::size_t compressed) {
    return "has " + std::to_string(compressed) +
           " bytes of compressed text and colour profiles, more than " +
           std::to_string(platform::kLargestPngCompressedText);
}

const std::string kTooManyScans =
    "has more than " + std::to_string(platform::kLargestJpegScans) + " scans";

// "decoded W x H, N dark pixels" or the refusal.
std::string Outcome(const Bytes& file) {
    try {
        const GreyPicture picture = platform::DecodePicture(file);
        int dark = 0;
        for (std::uint8_t level : picture.pixels)
            dark += level < 64;
        return "decoded " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
               ", " + std::to_string(dark) + " dark pixels";
    } catch (const platform::PictureError& error) {
        return error.what();
    }
}

struct BombCase {
    const char* name;
    Bytes file;
    std::string expected;
};

TEST(PictureBombTest, EachIsRefusedBeforeDecodingOrDecodedWhole) {
    constexpr std::size_t kMegabytes7 = 7'000'000;
    // One DC scan and kLargestJpegScans - 1 AC scans are the most; one more is refused.
    const int acScans = platform::kLargestJpegScans - 1;
    const BombCase cases[] = {
        {"100 zTXt chunks of 7 MB each", bombs::Png({.textChunks = 100, .inflated = kMegabytes7}),
         Refusal(100 * TextChunkData(kMegabytes7))},
        {"compressed text just over the limit",
         bombs::Png(
             {.textChunks = 2, .inflated = (platform::kLargestPngCompressedText / 2 - 30) * 160}),
         Refusal(2 * TextChunkData((platform::kLargestPngCompressedText / 2 - 30) * 160))},
        // Text that is not compressed costs its size only: any amount of it is read.
        {"20000 tEXt chunks", bombs::Png({.plainChunks = 20000}),
         "decoded 72 x 14, 504 dark pixels"},
        {"four zTXt chunks of 1 MB each", bombs::Png({.textChunks = 4, .inflated = 1'000'000}),
         "decoded 72 x 14, 504 dark pixels"},
        {"a scan repeated past the limit", bombs::ProgressiveJpeg(1024, 512, acScans + 1),
         kTooManyScans},
        {"a scan repeated 100000 times", bombs::ProgressiveJpeg(1024, 512, 100000), kTooManyScans},
        // A flat mid grey: no pixel is dark.
        {"a scan repeated up to the limit", bombs::ProgressiveJpeg(1024, 512, acScans),
         "decoded 1024 x 512, 0 dark pixels"},
        {"10000 extensions and 200 frames", bombs::Gif(10000, 200),
         "decoded 72 x 14, 1008 dark pixels"},
        {"four megapixels of RLE runs", bombs::RleBmp(2000, 2000),
         "decoded 2000 x 2000, 4000000 dark pixels"},
    };
    for (const BombCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Outcome(c.file), c.expected);
    }
}

// What the check before decoding counts. Rows differ from a baseline file in one way each.
TEST(PictureBombTest, TheCheckCountsScansAndCompressedTextOnly) {
    const auto scans = [](int ac) { return bombs::ProgressiveJpeg(64, 64, ac, 6); };
    const auto withChunk = [](const char* type, const Bytes& data) {
        Bytes file = bombs::Png({});
        Bytes chunk;
        bombs::PutChunk(chunk, type, data);
        file.insert(file.begin() + 33, chunk.begin(), chunk.end());  // after IHDR
        return file;
    };
    const std::size_t over = platform::kLargestPngCompressedText + 1;
    Bytes itxtPlain = {'X', 'M', 'P', 0, 0, 0, 0, 0};  // keyword, not compressed, no language
    itxtPlain.resize(over + 8, 'x');
    Bytes itxtCompressed = itxtPlain;
    itxtCompressed[4] = 1;  // the compression flag
    Bytes profile = {'s', 'R', 'G', 'B', 0, 0};
    profile.resize(over, 0);
    // A scan's data holding 0xFF 0xDA as a stuffed byte and a restart marker: neither is a scan.
    Bytes stuffed = scans(platform::kLargestJpegScans - 1);
    const Bytes lookalike = {0xFF, 0x00, 0xDA, 0xFF, 0xD0, 0xFF, 0x00, 0xDA};
    stuffed.insert(stuffed.end() - 2, lookalike.begin(), lookalike.end());

    struct Case {
        const char* name;
        Bytes file;
        std::string expected;  // empty: let through
    };
    const Case cases[] = {
        {"scans at the limit", scans(platform::kLargestJpegScans - 1), ""},
        {"one scan more", scans(platform::kLargestJpegScans), kTooManyScans},
        {"stuffed bytes and restarts in a scan", stuffed, ""},
        {"uncompressed iTXt over the size", withChunk("iTXt", itxtPlain), ""},
        {"compressed iTXt over the size", withChunk("iTXt", itxtCompressed),
         Refusal(itxtCompressed.size())},
        {"a profile over the size", withChunk("iCCP", profile), Refusal(profile.size())},
        {"uncompressed text over the size", withChunk("tEXt", Bytes(over, 'x')), ""},
        // Chunks after the end of the picture are not the decoder's.
        {"compressed text after IEND",
         [] {
             Bytes file = bombs::Png({});
             bombs::PutChunk(file, "zTXt", Bytes(platform::kLargestPngCompressedText + 1, 0));
             return file;
         }(),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            platform::CheckPictureStructure(c.file);
            EXPECT_EQ(c.expected, "");
        } catch (const platform::PictureError& error) {
            EXPECT_EQ(error.what(), c.expected);
        }
    }
}

// Cut anywhere, the check reads nothing past the end (the sanitizers see it) and refuses a file
// exactly when what is left holds the part over the limit: the header of the scan one too many,
// or the whole of the text chunk that passes the size.
TEST(PictureBombTest, TheCheckCountsOnlyWhatAFileCutShortHolds) {
    struct Case {
        const char* name;
        Bytes whole;
        std::size_t refusedFrom;  // the shortest cut that is refused
        std::size_t step;
    };
    const Bytes jpeg = bombs::ProgressiveJpeg(64, 64, platform::kLargestJpegScans, 6);
    // The last scan's header starts 11 bytes (10 of header, 1 of data) before the end marker;
    // its length field makes it one.
    const std::size_t lastScan = jpeg.size() - 2 - 11;
    ASSERT_EQ(jpeg[lastScan + 1], 0xDA);
    // Two chunks of 16 KiB of compressed text: the second passes the size once it is whole.
    const std::size_t inflated = (platform::kLargestPngCompressedText / 2 + 100) * 160;
    ASSERT_LT(TextChunkData(inflated), platform::kLargestPngCompressedText);
    ASSERT_GT(2 * TextChunkData(inflated), platform::kLargestPngCompressedText);
    const Bytes png = bombs::Png({.textChunks = 2, .inflated = inflated});
    const std::size_t secondEnd = 33 + 2 * (12 + TextChunkData(inflated));
    const Case cases[] = {
        {"jpeg", jpeg, lastScan + 4, 1},
        {"png", png, secondEnd, 7},
    };
    for (const Case& c : cases) {
        for (std::size_t size = 0; size <= c.whole.size(); ++size) {
            // Every cut near the edge, a sample of the others.
            if (size % c.step != 0 && (size + 8 < c.refusedFrom || size > c.refusedFrom + 8))
                continue;
            SCOPED_TRACE(std::string(c.name) + " cut to " + std::to_string(size));
            const Bytes cut(c.whole.begin(), c.whole.begin() + std::ptrdiff_t(size));
            bool refused = false;
            try {
                platform::CheckPictureStructure(cut);
            } catch (const platform::PictureError&) {
                refused = true;
            }
            EXPECT_EQ(refused, size >= c.refusedFrom);
        }
    }
}

// What the Windows decoder is given of a GIF: its first frame with the transparency that applies
// to it, and nothing of the blocks around it; the same picture as the whole file gives.
TEST(PictureBombTest, AGifIsCutToItsFirstFrame) {
    // A graphic control extension making colour 0 (black) transparent, and one that does not.
    const Bytes clear = {0x21, 0xF9, 4, 1, 0, 0, 0, 0};
    const Bytes opaque = {0x21, 0xF9, 4, 0, 0, 0, 0, 0};
    constexpr std::ptrdiff_t kAfterColours = 13 + 6;
    const auto withControl = [&](Bytes file, const Bytes& control) {
        file.insert(file.begin() + kAfterColours, control.begin(), control.end());
        return file;
    };
    const Bytes single = bombs::Gif(0, 1);
    const Bytes cut(single.begin(), single.end() - 5);  // within the frame's data
    struct Case {
        const char* name;
        Bytes file;
        std::optional<Bytes> expected;  // nothing: decoded as it is
        std::string decoded;
    };
    const Case cases[] = {
        {"comments and frames", bombs::Gif(1000, 50), single, "decoded 72 x 14, 1008 dark pixels"},
        {"the last control before the frame",
         withControl(withControl(bombs::Gif(2, 3), clear), opaque), withControl(single, clear),
         "decoded 72 x 14, 0 dark pixels"},
        {"one frame", single, std::nullopt, "decoded 72 x 14, 1008 dark pixels"},
        {"one frame and its control", withControl(single, clear), std::nullopt,
         "decoded 72 x 14, 0 dark pixels"},
        {"the first frame cut short", cut, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::FirstGifFrame(c.file), c.expected);
        if (!c.decoded.empty()) {
            EXPECT_EQ(Outcome(c.file), c.decoded);
            if (c.expected) {
                EXPECT_EQ(Outcome(*c.expected), c.decoded);
            }
        }
    }
}

}  // namespace
}  // namespace logo
