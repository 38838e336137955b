#include "logo/LogoKind.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "LogoFixtures.h"
#include "logo/ReadLogo.h"
#include "platform/RunError.h"
#include "support/RecordingMessageBox.h"

namespace logo {
namespace {

using logo_files::BitmapFile;
using logo_files::BitmapShape;
using logo_files::GroupGraphicFile;
using logo_files::OperatorLogoFile;
using logo_files::Truncated;
using logotest::Bytes;
using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using testing_support::ShownBox;

std::string Show(const Picture& p) {
    return "\n" + logo_files::ShowText(p);
}

// ---- Reading bytes ----

struct PictureCase {
    const char* name;
    LogoKind kind;
    Bytes file;
    Picture picture;
    std::uint16_t mcc = 0;
    std::uint16_t mnc = 0;
};

// Every well-formed file gives its picture, whatever the tool put in the parts the reader does
// not interpret; a bitmap's rows are taken where its header says, in its row order and with
// its colours.
TEST(ReadLogoTest, WellFormedFilesGiveTheirPicture) {
    const Picture irregular = logo_files::Irregular();
    Bytes longer = GroupGraphicFile(irregular);
    longer.insert(longer.end(), 100, '1');  // bytes behind the logo are not read
    Bytes junkHeader = OperatorLogoFile(irregular, 0xFFFF, 255);
    std::fill_n(junkHeader.begin(), 6, 0xFF);
    std::fill_n(junkHeader.begin() + 10, 10, 0xFF);
    Bytes noSignature = BitmapFile(irregular);
    noSignature[0] = noSignature[1] = 'X';  // neither "BM" nor the file size is checked
    logo_files::PutLe32(noSignature, 2, 0);
    const PictureCase cases[] = {
        {"group graphic", LogoKind::kGroupGraphic, GroupGraphicFile(irregular), irregular},
        {"group graphic with more bytes", LogoKind::kGroupGraphic, longer, irregular},
        {"operator logo and its codes", LogoKind::kOperatorLogo,
         OperatorLogoFile(irregular, 244, 5), irregular, 244, 5},
        {"operator logo: its header is not checked", LogoKind::kOperatorLogo, junkHeader, irregular,
         0xFFFF, 255},
        {"bitmap, classic 230 bytes", LogoKind::kBitmap, BitmapFile(irregular), irregular},
        {"bitmap without signature or size", LogoKind::kBitmap, noSignature, irregular},
        {"bitmap top-down", LogoKind::kBitmap, BitmapFile(irregular, {.height = -14}), irregular},
        {"bitmap, white listed first", LogoKind::kBitmap,
         BitmapFile(irregular, {.whiteFirst = true}), irregular},
        {"bitmap, 124-byte header: rows at 146", LogoKind::kBitmap,
         BitmapFile(irregular, {.infoSize = 124}), irregular},
        {"bitmap, rows behind a gap", LogoKind::kBitmap, BitmapFile(irregular, {.gap = 1000}),
         irregular},
        {"bitmap, top-down, white first, 108-byte header", LogoKind::kBitmap,
         BitmapFile(irregular, {.height = -14, .infoSize = 108, .whiteFirst = true}), irregular},
        {"bitmap black and light green, as gammu writes", LogoKind::kBitmap,
         BitmapFile(irregular, {.colours = std::array<std::uint32_t, 2>{0x000000, 0x66CC66}}),
         irregular},
        {"bitmap light grey first, then dark grey", LogoKind::kBitmap,
         BitmapFile(irregular, {.whiteFirst = true,
                                .colours = std::array<std::uint32_t, 2>{0xC0C0C0, 0x202020}}),
         irregular},
        {"bitmap all black", LogoKind::kBitmap, BitmapFile(logo_files::Solid(true)),
         logo_files::Solid(true)},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = ReadLogo(c.kind, c.file, "logo");
        ASSERT_TRUE(std::holds_alternative<Logo>(result)) << std::get<LogoWarning>(result).text;
        const Logo& logo = std::get<Logo>(result);
        EXPECT_EQ(logo.kind, c.kind);
        EXPECT_EQ(logo.picture, c.picture) << Show(logo.picture);
        EXPECT_EQ(logo.mcc, c.mcc);
        EXPECT_EQ(logo.mnc, c.mnc);
    }
}

// Only the byte "1" is black: "0", a space, a zero byte, "2", "I", "l", "1" with the top bit
// set and "!" (one bit less) are all white. Nine characters to the cycle, so that the "1"s fall
// on every place of a byte of the picture.
TEST(ReadLogoTest, OnlyTheCharacterOneIsBlack) {
    const std::vector<std::uint8_t> cycle = {'1', '0', ' ', 0x00, '2', 'I', 'l', 0xB1, '!'};
    Bytes file(16, 0xFF);
    for (int i = 0; i < kPixelCount; ++i)
        file.push_back(cycle[i % cycle.size()]);
    const ReadResult result = ReadLogo(LogoKind::kGroupGraphic, file, "chars.ngg");

    const Picture expected = logo_files::Draw(
        [&](int x, int y) { return (y * kWidth + x) % static_cast<int>(cycle.size()) == 0; });
    ASSERT_TRUE(std::holds_alternative<Logo>(result));
    EXPECT_EQ(std::get<Logo>(result).picture, expected) << Show(std::get<Logo>(result).picture);
}

struct RefusalCase {
    const char* name;
    LogoKind kind;
    Bytes file;
    Refusal why;
    std::string text;
};

// A file that holds no whole logo of its kind is refused with a warning that names it and says
// what it lacks; a bitmap of another size keeps its old warning.
TEST(ReadLogoTest, FilesThatHoldNoWholeLogoAreRefused) {
    const Picture p = logo_files::Sparse();
    const Bytes bmp = BitmapFile(p);
    const RefusalCase cases[] = {
        {"empty group graphic",
         LogoKind::kGroupGraphic,
         {},
         Refusal::kTooShort,
         "Invalid file : f has 0 bytes. Needed : 1024 bytes"},
        {"text named like a group graphic", LogoKind::kGroupGraphic,
         logotest::Ascii("this is not a logo"), Refusal::kTooShort,
         "Invalid file : f has 18 bytes. Needed : 1024 bytes"},
        {"group graphic one byte short", LogoKind::kGroupGraphic,
         Truncated(GroupGraphicFile(p), 1023), Refusal::kTooShort,
         "Invalid file : f has 1023 bytes. Needed : 1024 bytes"},
        {"operator logo one byte short", LogoKind::kOperatorLogo,
         Truncated(OperatorLogoFile(p, 244, 5), 1027), Refusal::kTooShort,
         "Invalid file : f has 1027 bytes. Needed : 1028 bytes"},
        {"empty operator logo",
         LogoKind::kOperatorLogo,
         {},
         Refusal::kTooShort,
         "Invalid file : f has 0 bytes. Needed : 1028 bytes"},
        {"empty bitmap",
         LogoKind::kBitmap,
         {},
         Refusal::kTooShort,
         "Invalid file : f has 0 bytes. Needed : 230 bytes"},
        {"bitmap without a whole information header", LogoKind::kBitmap, Truncated(bmp, 53),
         Refusal::kTooShort, "Invalid file : f has 53 bytes. Needed : 230 bytes"},
        {"bitmap one byte short", LogoKind::kBitmap, Truncated(bmp, 229), Refusal::kTooShort,
         "Invalid file : f has 229 bytes. Needed : 230 bytes"},
        {"bitmap with a 124-byte header cut at 300", LogoKind::kBitmap,
         Truncated(BitmapFile(p, {.infoSize = 124}), 300), Refusal::kTooShort,
         "Invalid file : f has 300 bytes. Needed : 314 bytes"},
        {"bitmap whose rows lie beyond its end", LogoKind::kBitmap,
         BitmapFile(p, {.claimedRowsOffset = 1078}), Refusal::kTooShort,
         "Invalid file : f has 230 bytes. Needed : 1246 bytes"},
        {"bitmap rows offset at the top of 32 bits", LogoKind::kBitmap,
         BitmapFile(p, {.claimedRowsOffset = 0xFFFFFFFF}), Refusal::kTooShort,
         "Invalid file : f has 230 bytes. Needed : 4294967463 bytes"},
        // A bitmap of another size is a picture, so its header's size is checked as a
        // picture's, before anything is decoded.
        {"bitmap 65522 rows high (not top-down)", LogoKind::kBitmap,
         BitmapFile(Picture{}, {.height = 65522}), Refusal::kBadPicture,
         "Invalid file : f declares 72 x 65522 pixels, more than 4000000. Needed : a whole BMP "
         "picture"},
        // The whole 32-bit fields count, and the warning names them as the file holds them.
        {"bitmap 0x0001000E rows high", LogoKind::kBitmap, BitmapFile(p, {.height = 0x1000E}),
         Refusal::kBadPicture,
         "Invalid file : f declares 72 x 65550 pixels, more than 4000000. Needed : a whole BMP "
         "picture"},
        {"bitmap 60000 x -60000", LogoKind::kBitmap,
         [&] {
             Bytes b = bmp;
             logo_files::PutLe32(b, 18, 60000);
             logo_files::PutLe32(b, 22, static_cast<std::uint32_t>(-60000));
             return b;
         }(),
         Refusal::kBadPicture,
         "Invalid file : f declares 60000 x 60000 pixels, more than 4000000. Needed : a whole BMP "
         "picture"},
        {"bitmap compressed", LogoKind::kBitmap, BitmapFile(p, {.compression = 1}),
         Refusal::kBadHeader,
         "Invalid file : f is compressed (method 1). Needed : uncompressed rows"},
        {"bitmap with a 12-byte information header", LogoKind::kBitmap,
         [&] {
             Bytes b = bmp;
             logo_files::PutLe32(b, 14, 12);
             return b;
         }(),
         Refusal::kBadHeader,
         "Invalid file : f has a 12-byte information header. Needed : 40 bytes or more"},
        {"bitmap whose rows overlap its colour table", LogoKind::kBitmap,
         BitmapFile(p, {.claimedRowsOffset = 58}), Refusal::kBadHeader,
         "Invalid file : f puts its rows at byte 58, inside its header. Needed : rows from byte "
         "62 on"},
        {"bitmap information header size at the top of 32 bits", LogoKind::kBitmap,
         [&] {
             Bytes b = bmp;
             logo_files::PutLe32(b, 14, 0xFFFFFFFF);
             return b;
         }(),
         Refusal::kBadHeader,
         "Invalid file : f puts its rows at byte 62, inside its header. Needed : rows from byte "
         "4294967317 on"},
        {"bitmap black and black", LogoKind::kBitmap,
         BitmapFile(p, {.colours = std::array<std::uint32_t, 2>{0x000000, 0x000000}}),
         Refusal::kBadHeader,
         "Invalid file : f has the colours 000000 and 000000. Needed : black and white"},
        {"bitmap white and white", LogoKind::kBitmap,
         BitmapFile(p, {.colours = std::array<std::uint32_t, 2>{0xFFFFFF, 0xFFFFFF}}),
         Refusal::kBadHeader,
         "Invalid file : f has the colours FFFFFF and FFFFFF. Needed : black and white"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = ReadLogo(c.kind, c.file, "f");
        ASSERT_TRUE(std::holds_alternative<LogoWarning>(result));
        const LogoWarning& warning = std::get<LogoWarning>(result);
        EXPECT_EQ(warning.why, c.why);
        EXPECT_EQ(warning.text, c.text);
    }
}

// Only a bitmap whose header says 72 x 14 x 1 is read pixel for pixel; one of any other size
// or depth is a picture, decoded and fitted like a PNG: a black-and-white one of 72 x 14, or
// of twice that size, gives exactly its pixels, in either row order.
TEST(ReadLogoTest, BitmapsOfAnotherSizeOrDepthAreFittedPictures) {
    const Picture p = logo_files::Irregular();
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"24 bits, bottom-up", logo_files::TrueColourBitmapFile(p)},
        {"24 bits, top-down", logo_files::TrueColourBitmapFile(p, true)},
        {"1 bit, 144 x 28", BitmapFile(p, {.width = 144, .height = 28, .scale = 2})},
        {"1 bit, 144 x 28 top-down", BitmapFile(p, {.width = 144, .height = -28, .scale = 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = ReadLogo(LogoKind::kBitmap, c.file, "f");
        ASSERT_TRUE(std::holds_alternative<Logo>(result)) << std::get<LogoWarning>(result).text;
        EXPECT_EQ(std::get<Logo>(result).kind, LogoKind::kPicture);
        EXPECT_EQ(std::get<Logo>(result).picture, p) << Show(std::get<Logo>(result).picture);
    }

    // Fitting options reach a bitmap picture as any other; the designed bitmap keeps its pixels.
    FitOptions invert;
    invert.invert = true;
    const ReadResult inverted =
        ReadLogo(LogoKind::kBitmap, logo_files::TrueColourBitmapFile(p), "f", invert);
    ASSERT_TRUE(std::holds_alternative<Logo>(inverted));
    EXPECT_EQ(std::get<Logo>(inverted).picture, logo_files::Negative(p));
    const ReadResult designed = ReadLogo(LogoKind::kBitmap, BitmapFile(p), "f", invert);
    ASSERT_TRUE(std::holds_alternative<Logo>(designed));
    EXPECT_EQ(std::get<Logo>(designed).kind, LogoKind::kBitmap);
    EXPECT_EQ(std::get<Logo>(designed).picture, p);
}

// A bitmap picture that its decoder cannot finish is refused with the file's name and the
// decoder's reason (each platform's decoder words it its own way).
TEST(ReadLogoTest, BrokenBitmapPicturesAreRefusedWithTheirName) {
    const Picture p = logo_files::Irregular();
    Bytes wide = BitmapFile(p);
    logo_files::PutLe32(wide, 18, 0x10048);  // 65608 columns: rows far beyond the file's end
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"24 bits cut in its rows", Truncated(logo_files::TrueColourBitmapFile(p), 1000)},
        {"24 bits cut in its header", Truncated(logo_files::TrueColourBitmapFile(p), 60)},
        {"0x00010048 columns wide", wide},
        {"16 bits, compression 9",
         [&] {
             Bytes b = logo_files::TrueColourBitmapFile(p);
             logo_files::PutLe16(b, 28, 16);
             logo_files::PutLe32(b, 30, 9);
             return b;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = ReadLogo(LogoKind::kBitmap, c.file, "cut.bmp");
        ASSERT_TRUE(std::holds_alternative<LogoWarning>(result));
        const LogoWarning& warning = std::get<LogoWarning>(result);
        EXPECT_EQ(warning.why, Refusal::kBadPicture);
        EXPECT_THAT(warning.text, ::testing::StartsWith("Invalid file : cut.bmp "));
        EXPECT_THAT(warning.text, ::testing::EndsWith(". Needed : a whole BMP picture"));
    }
}

TEST(KindByExtensionTest, TheFirstFourCharactersOfTheLastExtensionDecide) {
    struct Case {
        const char* name;
        LogoKind kind;
    };
    const Case cases[] = {
        {"logo.ngg", LogoKind::kGroupGraphic},
        {"logo.NgG", LogoKind::kGroupGraphic},
        {"logo.nggx", LogoKind::kGroupGraphic},  // only four characters count
        {"logo.ngg ", LogoKind::kGroupGraphic},
        {".ngg", LogoKind::kGroupGraphic},
        {"logo.nol", LogoKind::kOperatorLogo},
        {"LOGO.BMP", LogoKind::kBitmap},
        {"my.logo.bmp", LogoKind::kBitmap},
        {"telia.pdb", LogoKind::kDatabase},
        {"TELIA.PDBX", LogoKind::kDatabase},
        {"C:\\logos\\net.nol", LogoKind::kOperatorLogo},
        {"C:logo.bmp", LogoKind::kBitmap},
        {"/home/ann/logo.ngg", LogoKind::kGroupGraphic},
        {"logo.ng", LogoKind::kNone},
        {"logo", LogoKind::kNone},
        {"logo.", LogoKind::kNone},
        {"logo.ngg.txt", LogoKind::kNone},
        {"logo.ñgg", LogoKind::kNone},
        {"logo.n gg", LogoKind::kNone},
        {"C:\\logos.ngg\\readme", LogoKind::kNone},  // the dot of a folder does not count
        {"logos.ngg/readme", LogoKind::kNone},
        {"drive.ngg:readme", LogoKind::kNone},
        {"", LogoKind::kNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindByExtension(c.name), c.kind) << '"' << c.name << '"';
    }
}

}  // namespace
}  // namespace logo
