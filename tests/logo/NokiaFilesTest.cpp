// The packed-bit Nokia files: the readers against files built byte by byte as phone tools lay
// them out, and the writers read back by those readers and compared byte for byte with the
// same builders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <variant>

#include "LogoFixtures.h"
#include "logo/LogoDatabase.h"
#include "logo/LogoKind.h"
#include "logo/LogoWriters.h"
#include "logo/ReadLogo.h"
#include "platform/RunError.h"

namespace logo {
namespace {

using logo_files::LogoManagerFile;
using logo_files::NokiaShape;
using logo_files::OtaBitmapFile;
using logo_files::Truncated;
using logo_files::WapBitmapFile;
using logotest::Bytes;

std::string Show(const Picture& p) {
    return "\n" + logo_files::ShowText(p);
}

TEST(NokiaFilesTest, WellFormedFilesGiveExactlyTheirPicture) {
    const Picture irregular = logo_files::Irregular();
    const Picture sparse = logo_files::Sparse();
    Bytes longer = LogoManagerFile(irregular);
    longer.insert(longer.end(), 40, 0xFF);              // bytes behind the picture are not read
    Bytes paddedSize = {0, 0, 0x80, 0x80 | 0, 72, 14};  // 72 spelt in three bytes
    const Bytes rows = logo_files::PackedRows(sparse, 72, 14, false);
    paddedSize.insert(paddedSize.end(), rows.begin(), rows.end());
    struct Case {
        const char* name;
        LogoKind kind;
        Bytes file;
        Picture picture;
    };
    const Case cases[] = {
        {"logo manager, caller group", LogoKind::kLogoManager, LogoManagerFile(irregular),
         irregular},
        {"logo manager, operator logo", LogoKind::kLogoManager,
         LogoManagerFile(sparse, {.type = 0}), sparse},
        {"logo manager with bytes behind", LogoKind::kLogoManager, longer, irregular},
        {"ota bitmap", LogoKind::kOtaBitmap, OtaBitmapFile(irregular), irregular},
        {"ota bitmap with two-byte sizes", LogoKind::kOtaBitmap, OtaBitmapFile(sparse, {}, true),
         sparse},
        {"wap bitmap, set bits white", LogoKind::kWapBitmap, WapBitmapFile(irregular), irregular},
        {"wap bitmap, sizes with leading zero digits", LogoKind::kWapBitmap, paddedSize, sparse},
        {"wap bitmap all black", LogoKind::kWapBitmap, WapBitmapFile(logo_files::Solid(true)),
         logo_files::Solid(true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = ReadLogo(c.kind, c.file, "f");
        ASSERT_TRUE(std::holds_alternative<Logo>(result)) << std::get<LogoWarning>(result).text;
        const Logo& logo = std::get<Logo>(result);
        EXPECT_EQ(logo.kind, c.kind);
        EXPECT_EQ(logo.picture, c.picture) << Show(logo.picture);
        EXPECT_EQ(logo.mcc, 0);
        EXPECT_EQ(logo.mnc, 0);
    }
}

TEST(NokiaFilesTest, BrokenOrOtherSizedFilesAreRefusedSayingWhy) {
    const Picture p = logo_files::Irregular();
    Bytes badSignature = LogoManagerFile(p);
    badSignature[3] = 'X';
    Bytes type1 = WapBitmapFile(p);
    type1[0] = 1;
    Bytes extension = WapBitmapFile(p);
    extension[1] = 0x80;
    const Bytes longNumber = {0, 0, 0x81, 0x80, 0x80, 0x80, 0x80, 0x00, 14};
    struct Case {
        const char* name;
        LogoKind kind;
        Bytes file;
        Refusal why;
        const char* text;
    };
    const Case cases[] = {
        {"logo manager 16 x 16", LogoKind::kLogoManager,
         LogoManagerFile(p, {.width = 16, .height = 16}), Refusal::kWrongSize,
         "Invalid file : 16 x 16 x 1. Needed : 72 x 14 x 1"},
        {"logo manager of two bits a pixel", LogoKind::kLogoManager,
         LogoManagerFile(p, {.depth = 2}), Refusal::kWrongSize,
         "Invalid file : 72 x 14 x 2. Needed : 72 x 14 x 1"},
        {"logo manager animated", LogoKind::kLogoManager, LogoManagerFile(p, {.frames = 2}),
         Refusal::kBadHeader, "Invalid file : f holds 3 frames. Needed : one picture"},
        {"logo manager without its signature", LogoKind::kLogoManager, badSignature,
         Refusal::kBadHeader,
         "Invalid file : f does not begin with \"NLM \". Needed : a Nokia Logo Manager file"},
        {"logo manager cut in its header", LogoKind::kLogoManager, Truncated(LogoManagerFile(p), 9),
         Refusal::kTooShort, "Invalid file : f has 9 bytes. Needed : 136 bytes"},
        {"logo manager one byte short", LogoKind::kLogoManager, Truncated(LogoManagerFile(p), 135),
         Refusal::kTooShort, "Invalid file : f has 135 bytes. Needed : 136 bytes"},
        {"empty ota bitmap",
         LogoKind::kOtaBitmap,
         {},
         Refusal::kTooShort,
         "Invalid file : f has 0 bytes. Needed : 130 bytes"},
        {"ota bitmap 300 x 14 in two-byte sizes", LogoKind::kOtaBitmap,
         OtaBitmapFile(p, {.width = 300}, true), Refusal::kWrongSize,
         "Invalid file : 300 x 14 x 1. Needed : 72 x 14 x 1"},
        {"ota bitmap one byte short", LogoKind::kOtaBitmap, Truncated(OtaBitmapFile(p), 129),
         Refusal::kTooShort, "Invalid file : f has 129 bytes. Needed : 130 bytes"},
        {"wap bitmap 144 x 28", LogoKind::kWapBitmap,
         WapBitmapFile(p, {.width = 144, .height = 28}), Refusal::kWrongSize,
         "Invalid file : 144 x 28 x 1. Needed : 72 x 14 x 1"},
        {"wap bitmap of type 1", LogoKind::kWapBitmap, type1, Refusal::kBadHeader,
         "Invalid file : f is a WAP bitmap of type 1. Needed : type 0, black and white"},
        {"wap bitmap with extension headers", LogoKind::kWapBitmap, extension, Refusal::kBadHeader,
         "Invalid file : f has extension headers. Needed : type 0, black and white"},
        {"wap bitmap width longer than 32 bits", LogoKind::kWapBitmap, longNumber,
         Refusal::kBadHeader,
         "Invalid file : f has a header number longer than 32 bits. Needed : type 0, black and "
         "white"},
        {"wap bitmap cut inside its width",
         LogoKind::kWapBitmap,
         {0, 0, 0x81},
         Refusal::kTooShort,
         "Invalid file : f has 3 bytes. Needed : 130 bytes"},
        {"wap bitmap one byte short", LogoKind::kWapBitmap, Truncated(WapBitmapFile(p), 129),
         Refusal::kTooShort, "Invalid file : f has 129 bytes. Needed : 130 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = ReadLogo(c.kind, c.file, "f");
        ASSERT_TRUE(std::holds_alternative<LogoWarning>(result));
        EXPECT_EQ(std::get<LogoWarning>(result).why, c.why);
        EXPECT_EQ(std::get<LogoWarning>(result).text, c.text);
    }
}

const auto kNow = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 40);

Logo OperatorLogo(const Picture& picture) {
    return Logo{LogoKind::kOperatorLogo, picture, 244, 91, std::nullopt};
}

// Every format reads back to the picture it was written from, under the kind its extension
// selects, and an operator logo keeps its codes.
TEST(LogoWritersTest, EveryFileReadsBackToItsPicture) {
    for (const Picture& picture : {logo_files::Irregular(), logo_files::Sparse()}) {
        for (const OutputEntry& entry : OutputFormats()) {
            if (entry.format == OutputFormat::kDatabase)
                continue;  // read back in LogoDatabaseTest and CrossCheckTest
            SCOPED_TRACE(std::string(entry.name));
            const std::string name = OutputFileName(entry.format, "logo.ngg");
            const LogoKind kind = KindByExtension(name);
            ASSERT_NE(kind, LogoKind::kNone) << name;
            const Bytes file =
                EncodeLogoFile(entry.format, OperatorLogo(picture), "logo.ngg", kNow);

            const ReadResult result = ReadLogo(kind, file, name);
            ASSERT_TRUE(std::holds_alternative<Logo>(result)) << std::get<LogoWarning>(result).text;
            const Logo& back = std::get<Logo>(result);
            EXPECT_EQ(back.picture, picture) << Show(back.picture);
            if (entry.needsNetwork) {
                EXPECT_EQ(back.mcc, 244);
                EXPECT_EQ(back.mnc, 91);
            }
        }
    }
}

// The packed formats and the bitmap byte for byte as the builders lay them out; the character
// files from their pixels on (their headers follow gammu's, checked by gammu in CrossCheckTest).
TEST(LogoWritersTest, FilesAreLaidOutAsPhoneToolsLayThem) {
    const Picture p = logo_files::Irregular();
    const Logo group{LogoKind::kGroupGraphic, p, 0, 0, std::nullopt};
    EXPECT_EQ(EncodeLogoFile(OutputFormat::kLogoManager, group, "a.ngg", kNow),
              LogoManagerFile(p, {.type = 1}));
    EXPECT_EQ(EncodeLogoFile(OutputFormat::kLogoManager, OperatorLogo(p), "a.nol", kNow),
              LogoManagerFile(p, {.type = 0}));
    EXPECT_EQ(EncodeLogoFile(OutputFormat::kOtaBitmap, group, "a.ngg", kNow), OtaBitmapFile(p));
    EXPECT_EQ(EncodeLogoFile(OutputFormat::kWapBitmap, group, "a.ngg", kNow), WapBitmapFile(p));
    EXPECT_EQ(EncodeLogoFile(OutputFormat::kBitmap, group, "a.ngg", kNow),
              logo_files::BitmapFile(p));
    const Bytes ngg = EncodeLogoFile(OutputFormat::kGroupGraphic, group, "a.ngg", kNow);
    EXPECT_EQ(Bytes(ngg.begin() + 16, ngg.end()), logo_files::PixelCharacters(p));
    const Bytes nol = EncodeLogoFile(OutputFormat::kOperatorLogo, OperatorLogo(p), "a.ngg", kNow);
    EXPECT_EQ(Bytes(nol.begin(), nol.begin() + 10), (Bytes{'N', 'O', 'L', 0, 1, 0, 244, 0, 91, 0}));
    EXPECT_EQ(Bytes(nol.begin() + 20, nol.end()), logo_files::PixelCharacters(p));
}

TEST(LogoWritersTest, AnOperatorLogoFileNeedsANetwork) {
    const Logo group{LogoKind::kGroupGraphic, logo_files::Irregular(), 0, 0, std::nullopt};
    EXPECT_THAT([&] { EncodeLogoFile(OutputFormat::kOperatorLogo, group, "a.ngg", kNow); },
                ::testing::ThrowsMessage<platform::ProgramFault>(
                    ::testing::StrEq("an operator logo needs its network's MCC and MNC")));
}

TEST(LogoWritersTest, OutputFilesAreNamedAfterTheLogo) {
    struct Case {
        const char* logo;
        OutputFormat format;
        const char* written;
    };
    const Case cases[] = {
        {"telia.nol", OutputFormat::kLogoManager, "telia.nlm"},
        {"telia.nol", OutputFormat::kWapBitmap, "telia.wbmp"},
        {"a.b.ngg", OutputFormat::kBitmap, "a.b.bmp"},
        {"noextension", OutputFormat::kOtaBitmap, "noextension.otb"},
        {"logo.WBMP", OutputFormat::kGroupGraphic, "logo.ngg"},
        {"logo.wbmp", OutputFormat::kDatabase, "logo.pdb"},   // the whole four-letter extension
        {"logo.nggx", OutputFormat::kDatabase, "logo.npdb"},  // the database's own rule stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logo);
        EXPECT_EQ(OutputFileName(c.format, c.logo), c.written);
    }
    EXPECT_EQ(DatabaseName("logo.wbmp"), "logo");
    EXPECT_EQ(DatabaseName("logo.nlm"), "logo");
}

}  // namespace
}  // namespace logo
