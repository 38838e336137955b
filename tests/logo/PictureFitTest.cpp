// Pictures fitted to 72 x 14 (scaling, centring, threshold, dithering, inverting), and the
// platform's decoders refusing hostile headers before they decode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LogoFixtures.h"
#include "logo/FitPicture.h"
#include "platform/PictureDecoder.h"

namespace logo {
namespace {

using logotest::Bytes;
using platform::GreyPicture;

std::string Show(const Picture& p) {
    return "\n" + logo_files::ShowText(p);
}

GreyPicture Grey(int width, int height, const std::function<int(int x, int y)>& level) {
    GreyPicture g;
    g.width = width;
    g.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            g.pixels.push_back(static_cast<std::uint8_t>(level(x, y)));
    return g;
}

// The logo picture as grey, scaled up `factor` times by repeating pixels.
GreyPicture Enlarged(const Picture& p, int factor) {
    return Grey(kWidth * factor, kHeight * factor,
                [&](int x, int y) { return p.IsBlack(x / factor, y / factor) ? 0 : 255; });
}

TEST(PictureFitTest, PicturesAreScaledCentredAndMadeBlackAndWhite) {
    const Picture irregular = logo_files::Irregular();
    // A picture of half the size, each of its pixels a 2 x 2 block of the logo.
    const auto half = [](int x, int y) { return (x * 3 + y * 5) % 7 < 3; };
    struct Case {
        const char* name;
        GreyPicture grey;
        FitOptions options;
        Picture expected;
    };
    const Case cases[] = {
        {"72 x 14 keeps its pixels", Enlarged(irregular, 1), {}, irregular},
        {"twice the size gives the same logo", Enlarged(irregular, 2), {}, irregular},
        {"three times the size too", Enlarged(irregular, 3), {}, irregular},
        {"half the size is enlarged",
         Grey(36, 7, [&](int x, int y) { return half(x, y) ? 0 : 255; }),
         {},
         logo_files::Draw([&](int x, int y) { return half(x / 2, y / 2); })},
        {"a black square is centred between white margins",
         Grey(50, 50, [](int, int) { return 0; }),
         {},
         logo_files::Draw([](int x, int) { return x >= 29 && x < 43; })},
        {"a long line keeps one row in the middle",
         Grey(720, 1, [](int, int) { return 0; }),
         {},
         logo_files::Draw([](int, int y) { return y == 6; })},
        {"two grey plateaus split by Otsu's threshold",
         Grey(72, 14, [](int x, int) { return x < 30 ? 60 : 200; }),
         {},
         logo_files::Draw([](int x, int) { return x < 30; })},
        {"a threshold given: below it black",
         Grey(72, 14, [](int x, int) { return x; }),
         {.threshold = 40},
         logo_files::Draw([](int x, int) { return x < 40; })},
        {"threshold 0: nothing is below it",
         Grey(72, 14, [](int x, int) { return x; }),
         {.threshold = 0},
         logo_files::Solid(false)},
        {"threshold 1: only level 0 is black",
         Grey(72, 14, [](int x, int) { return x; }),
         {.threshold = 1},
         logo_files::Draw([](int x, int) { return x == 0; })},
        {"threshold 255: all but white is black",
         Grey(72, 14, [](int x, int) { return x < 36 ? 254 : 255; }),
         {.threshold = 255},
         logo_files::Draw([](int x, int) { return x < 36; })},
        {"threshold 256 makes white black too",
         Enlarged(irregular, 1),
         {.threshold = 256},
         logo_files::Solid(true)},
        {"inverted",
         Enlarged(irregular, 2),
         {.threshold = {}, .dither = false, .invert = true},
         logo_files::Negative(irregular)},
        {"black and white dither to themselves",
         Enlarged(irregular, 1),
         {.threshold = {}, .dither = true, .invert = false},
         irregular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture fitted = FitPicture(c.grey, c.options);
        EXPECT_EQ(fitted, c.expected) << Show(fitted);
    }
}

// Mid grey dithers to a pattern of about as many black pixels as white, where a plain
// threshold gives one colour.
TEST(PictureFitTest, DitheringSpreadsGreyAsADotPattern) {
    const GreyPicture grey = Grey(72, 14, [](int, int) { return 128; });
    const Picture plain = FitPicture(grey, {.threshold = 128});
    EXPECT_EQ(plain, logo_files::Solid(false));
    const Picture dithered = FitPicture(grey, {.threshold = 128, .dither = true});
    int black = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            black += dithered.IsBlack(x, y);
    EXPECT_GT(black, kPixelCount * 4 / 10) << Show(dithered);
    EXPECT_LT(black, kPixelCount * 6 / 10) << Show(dithered);
}

TEST(PictureFitTest, OtsuSeparatesTheTwoColoursOfAPicture) {
    const FittedGrey flat = FitGrey(Grey(72, 14, [](int, int) { return 90; }));
    EXPECT_EQ(OtsuThreshold(flat), 128);
    const FittedGrey twoLevels = FitGrey(Grey(72, 14, [](int x, int) { return x < 10 ? 0 : 255; }));
    const int t = OtsuThreshold(twoLevels);
    EXPECT_GT(t, 0);
    EXPECT_LE(t, 255);
    // The margins of a narrow picture do not count: a dark picture on white margins still
    // splits its own two levels.
    const FittedGrey narrow = FitGrey(Grey(10, 14, [](int x, int) { return x < 5 ? 20 : 70; }));
    const int n = OtsuThreshold(narrow);
    EXPECT_GT(n, 20);
    EXPECT_LE(n, 70);
}

// ---- Hostile headers ----

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

void PutBe32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A PNG signature and a well-formed IHDR chunk (8-bit grey) declaring the size, and nothing
// else.
Bytes PngHeader(std::uint32_t width, std::uint32_t height) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutBe32(b, 13);
    const std::size_t chunk = b.size();
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    PutBe32(b, width);
    PutBe32(b, height);
    b.insert(b.end(), {8, 0, 0, 0, 0});
    PutBe32(b, Crc32(b.data() + chunk, b.size() - chunk));
    return b;
}

// A GIF whose screen and first frame declare the size, cut after the frame's header.
Bytes GifHeader(std::uint16_t width, std::uint16_t height) {
    const auto lo = [](std::uint16_t v) { return static_cast<std::uint8_t>(v); };
    const auto hi = [](std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); };
    return {'G', 'I', 'F', '8', '9', 'a', lo(width), hi(width), lo(height), hi(height), 0x80, 0,
            0,  // a global colour table of two
                // entries
            0, 0, 0, 255, 255, 255, 0x2C, 0, 0, 0, 0, lo(width), hi(width), lo(height), hi(height),
            0, 2};
}

// A baseline grey JPEG's header up to its scan, declaring the size: SOI, a quantisation table
// of ones, the start of frame, one DC and one AC Huffman table of a single one-bit code, and the
// start of scan; no scan data follows.
Bytes JpegHeader(std::uint16_t width, std::uint16_t height) {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 0};
    b.insert(b.end(), 64, 1);
    b.insert(b.end(), {0xFF, 0xC0, 0, 11, 8, static_cast<std::uint8_t>(height >> 8),
                       static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width >> 8),
                       static_cast<std::uint8_t>(width), 1, 1, 0x11, 0});
    for (std::uint8_t table : {0x00, 0x10}) {  // DC table 0, AC table 0
        b.insert(b.end(), {0xFF, 0xC4, 0, 20, table, 1});
        b.insert(b.end(), 15, 0);  // no codes of 2 to 16 bits
        b.push_back(0);            // the one symbol
    }
    b.insert(b.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 63, 0});
    return b;
}

TEST(PictureDecoderTest, AHugeDeclaredSizeIsRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"png", PngHeader(60000, 60000)},
        {"gif", GifHeader(60000, 60000)},
        {"jpeg", JpegHeader(60000, 60000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            platform::DecodePicture(c.file);
            ADD_FAILURE() << "decoded";
        } catch (const platform::PictureError& error) {
            EXPECT_STREQ(error.what(), "declares 60000 x 60000 pixels, more than 4000000");
        }
    }
}

TEST(PictureDecoderTest, AHeaderWithoutItsPixelsIsRefused) {
    std::vector<Bytes> files = {PngHeader(72, 14), GifHeader(72, 14), Bytes{},
                                logotest::Ascii("not a picture at all")};
#ifndef _WIN32
    // libjpeg-turbo's warning of a cut file is an error here; the Windows Imaging Component
    // fills the missing rows with grey instead.
    files.push_back(JpegHeader(72, 14));
#endif
    for (const Bytes& file : files) {
        SCOPED_TRACE(file.size());
        EXPECT_THROW(platform::DecodePicture(file), platform::PictureError);
    }
}

// A file a decoder refuses is named in the same words on both platforms, whichever decoder
// reads it: libpng, giflib and libjpeg-turbo here, the Imaging Component on Windows (whose error
// code follows in brackets there).
TEST(PictureDecoderTest, ARefusedFileIsNamedInTheSameWordsEverywhere) {
    // The header, then pixel data that is not deflate data, and the end.
    Bytes badPixels = PngHeader(72, 14);
    const Bytes idat = {'I', 'D', 'A', 'T', 0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x11};
    PutBe32(badPixels, static_cast<std::uint32_t>(idat.size() - 4));
    badPixels.insert(badPixels.end(), idat.begin(), idat.end());
    PutBe32(badPixels, Crc32(idat.data(), idat.size()));
    const Bytes iend = {'I', 'E', 'N', 'D'};
    PutBe32(badPixels, 0);
    badPixels.insert(badPixels.end(), iend.begin(), iend.end());
    PutBe32(badPixels, Crc32(iend.data(), iend.size()));
    Bytes cutGif = GifHeader(72, 14);
    Bytes cutPng = badPixels;
    cutPng.resize(PngHeader(72, 14).size() + 12);  // within the pixel data's chunk
    struct Case {
        const char* name;
        Bytes file;
        const char* words;
    };
    const Case cases[] = {
        {"a PNG whose pixel data is not deflate data", badPixels, "is a broken PNG picture ("},
        {"a PNG cut short in its pixel data", cutPng, "is a broken PNG picture ("},
        {"a GIF cut after its frame header", cutGif, "is a broken GIF picture ("},
        {"no picture at all", logotest::Ascii("not a picture at all"),
         "is not a PNG, GIF, JPEG or BMP picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            platform::DecodePicture(c.file);
            ADD_FAILURE() << "decoded";
        } catch (const platform::PictureError& error) {
            EXPECT_THAT(error.what(), ::testing::StartsWith(c.words));
        }
    }
}

}  // namespace
}  // namespace logo
