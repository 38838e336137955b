// The Linux decoders' own limits, reached without the check of the bytes that comes before
// them in DecodePicture: each worst case (support/PictureBombs.h) is decoded or refused by the
// library itself, and the memory its decoding took (the growth of the child's peak resident
// size, the file and the bomb's builder not counted) stays within what the limits allow.
// Each row runs in a child process, whose hang guard stops a decoder that walks on.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "ChildOutcome.h"
#include "platform/PictureDecoder.h"
#include "platform/posix/PictureLibraries.h"
#include "support/PictureBombs.h"

namespace hostile {
namespace {

namespace bombs = picture_bombs;
using bombs::Bytes;

// A field of /proc/self/status in KiB (VmRSS, VmHWM).
long StatusKib(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0)
            return std::stol(line.substr(name.size() + 1));
    return -1;
}

// The decoders' limit, the decoded picture at most (4 MB of grey, 16 MB of colour rows or
// pixbuf) and room for the allocator's own.
constexpr long kDecodingBudgetKib = long(platform::kLargestDecoderMemory / 1024) + 32 * 1024;

// The decoder's outcome and the MiB its decoding added to the peak resident size, found by
// resetting the peak (clear_refs) just before it.
std::string Decoded(const std::function<platform::GreyPicture()>& decode) {
    const long before = StatusKib("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5";
    if (before < 0 || StatusKib("VmHWM") > before + 1024)
        return "cannot measure the peak";
    std::string outcome;
    try {
        const platform::GreyPicture picture = decode();
        outcome =
            "decoded " + std::to_string(picture.width) + " x " + std::to_string(picture.height);
    } catch (const platform::PictureError& error) {
        outcome = error.what();
    }
    const long grown = StatusKib("VmHWM") - before;
    return outcome + "; " + (grown < kDecodingBudgetKib ? "within" : "PAST") + " the budget (" +
           std::to_string(grown / 1024) + " MiB)";
}

struct Row {
    const char* name;
    std::function<Bytes()> file;
    platform::GreyPicture (*decode)(std::span<const std::uint8_t>);
    std::string expected;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

const std::string kWithin = "; within the budget";
const std::string kTooManyScans =
    "has more than " + std::to_string(platform::kLargestJpegScans) + " scans";

const Row kRows[] = {
    // libpng would inflate and keep all 700 MB of text; it skips the chunks unread.
    {"LibpngSkipsCompressedText",
     [] { return bombs::Png({.textChunks = 100, .inflated = 7'000'000}); },
     platform::libraries::DecodePng, "decoded 72 x 14" + kWithin},
    // Walked whole, the 100 000 scans of four megapixels take minutes.
    {"LibjpegStopsARepeatedScan", [] { return bombs::ProgressiveJpeg(2048, 1920, 100'000, 12); },
     platform::libraries::DecodeJpeg, kTooManyScans + kWithin},
    {"GiflibReadsUpToTheFirstFrame", [] { return bombs::Gif(1'000'000, 10'000); },
     platform::libraries::DecodeGif, "decoded 72 x 14" + kWithin},
    {"PixbufDecodesFourMegapixelsOfRuns", [] { return bombs::RleBmp(2000, 2000); },
     platform::libraries::DecodeBmp, "decoded 2000 x 2000" + kWithin},
};

class DecoderLimits : public ::testing::TestWithParam<Row> {};

TEST_P(DecoderLimits, HoldWithoutTheCheckBeforeDecoding) {
    const Row& row = GetParam();
    const std::string outcome = RunInChild(
        [&] {
            const Bytes file = row.file();
            return Decoded([&] { return row.decode(file); });
        },
        {});
    // The MiB figure in brackets is for the reader; the row's outcome is what comes before.
    EXPECT_EQ(outcome.substr(0, outcome.find(" (")), row.expected) << outcome;
}

INSTANTIATE_TEST_SUITE_P(Cases, DecoderLimits, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace hostile
