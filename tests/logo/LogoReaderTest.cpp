#include "logo/LogoReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LogoFixtures.h"
#include "platform/RunError.h"
#include "support/RecordingMessageBox.h"

namespace logo {
namespace {

using logotest::Bytes;
using logotest::Show;
using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using testsupport::ShownBox;

// A preview that also notes which LogoKind the reader reported while it was drawing and how
// often each pixel was painted.
class WatchingPreview : public PreviewSurface {
public:
    void SetPixel(int x, int y, bool black) override {
        picture.SetPixel(x, y, black);
        ++paints[y * kWidth + x];
        if (reader)
            kindsWhileDrawing.insert(reader->Kind());
    }

    Picture picture;
    std::vector<int> paints = std::vector<int>(kPixelCount, 0);
    std::set<LogoKind> kindsWhileDrawing;
    const LogoReader* reader = nullptr;
};

class LogoReaderTest : public ::testing::Test {
protected:
    LogoReaderTest() { preview.reader = &reader; }

    // Every pixel painted exactly once per drawing, so a picture replaces the last one whole.
    void ExpectEachPixelPaintedTimes(int times) {
        EXPECT_EQ(std::count(preview.paints.begin(), preview.paints.end(), times), kPixelCount);
    }

    logotest::ScratchFolder dir;
    WatchingPreview preview;
    testsupport::RecordingMessageBox boxes;
    std::vector<bool> addSwitches;
    LogoReader reader{preview, boxes, [this](bool on) { addSwitches.push_back(on); }};
};

TEST_F(LogoReaderTest, GroupGraphicIsDrawnFromOffset16) {
    const Picture picture = logotest::Irregular();
    reader.LoadNgg(dir.Write("logo.ngg", logotest::NggFile(picture)));

    EXPECT_EQ(preview.picture, picture) << Show(preview.picture);
    EXPECT_EQ(reader.Kind(), LogoKind::kGroupGraphic);
    EXPECT_THAT(addSwitches, ElementsAre(true));
    EXPECT_THAT(preview.kindsWhileDrawing, ElementsAre(LogoKind::kNone));
    ExpectEachPixelPaintedTimes(1);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(LogoReaderTest, OperatorLogoIsDrawnFromOffset20AndKeepsItsCodes) {
    const Picture picture = logotest::Irregular();
    reader.LoadNol(dir.Write("logo.nol", logotest::NolFile(244, 5, picture)));

    EXPECT_EQ(preview.picture, picture) << Show(preview.picture);
    EXPECT_EQ(reader.Kind(), LogoKind::kOperatorLogo);
    EXPECT_THAT(addSwitches, ElementsAre(true));
    EXPECT_THAT(preview.kindsWhileDrawing, ElementsAre(LogoKind::kNone));
    const auto& raw = reader.Buffers().operatorLogo;
    EXPECT_THAT(std::vector<std::uint8_t>(raw.begin() + 6, raw.begin() + 10),
                ElementsAre(0xF4, 0x00, 0x05, 0x00));
}

// Only the byte "1" is black: "0", a space, a zero byte, "2", "I", "l" and "1" with the top
// bit set are all white.
TEST_F(LogoReaderTest, OnlyTheCharacterOneIsBlack) {
    const std::vector<std::uint8_t> cycle = {'1', '0', ' ', 0x00, '2', 'I', 'l', 0xB1};
    Bytes file(16, 0xFF);
    for (int i = 0; i < kPixelCount; ++i)
        file.push_back(cycle[i % cycle.size()]);
    reader.LoadNgg(dir.Write("chars.ngg", file));

    const Picture expected = logotest::Draw(
        [&](int x, int y) { return (y * kWidth + x) % static_cast<int>(cycle.size()) == 0; });
    EXPECT_EQ(preview.picture, expected) << Show(preview.picture);
}

// The rows are read from offset 62 whatever the header's own pixel offset says (here that of
// a 256-colour table, far behind the end of the file).
TEST_F(LogoReaderTest, BitmapRowsAreReadFromOffset62) {
    const Picture picture = logotest::Irregular();
    reader.LoadBmp(dir.Write("logo.bmp", logotest::BmpFile({.pixelOffset = 1078}, picture)));

    EXPECT_EQ(preview.picture, picture) << Show(preview.picture);
    EXPECT_EQ(reader.Kind(), LogoKind::kBitmap);
    EXPECT_THAT(addSwitches, ElementsAre(true));
    EXPECT_THAT(preview.kindsWhileDrawing, ElementsAre(LogoKind::kNone));
    ExpectEachPixelPaintedTimes(1);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(LogoReaderTest, BitmapOfAnotherSizeWarnsAndDrawsNothing) {
    struct Case {
        const char* name;
        logotest::BmpShape shape;
        const char* text;
    };
    const Case cases[] = {
        {"top-down rows: height -14 shows unsigned",
         {.height = -14},
         "Invalid file : 72 x 65522 x 1. Needed : 72 x 14 x 1"},
        {"16 x 16",
         {.width = 16, .height = 16},
         "Invalid file : 16 x 16 x 1. Needed : 72 x 14 x 1"},
        {"four bits a pixel", {.bitCount = 4}, "Invalid file : 72 x 14 x 4. Needed : 72 x 14 x 1"},
    };
    const Picture before = logotest::Irregular();
    reader.LoadNgg(dir.Write("before.ngg", logotest::NggFile(before)));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        addSwitches.clear();
        reader.LoadBmp(dir.Write("wrong.bmp", logotest::BmpFile(c.shape, Picture{})));

        EXPECT_THAT(boxes.shown, ElementsAre(ShownBox{c.text, "Sorvane", 0x30}));
        EXPECT_EQ(reader.Kind(), LogoKind::kNone);
        EXPECT_THAT(addSwitches, ElementsAre(false));
        EXPECT_EQ(preview.picture, before) << Show(preview.picture);
    }
}

// A short file overwrites only its own length: the rest of the picture comes from the last
// file of the same kind, and the buffers of the other kinds are not touched.
TEST_F(LogoReaderTest, ShortFileKeepsThePreviousBytesOfItsKind) {
    const Bytes operatorLogo = logotest::NolFile(244, 5, logotest::Sparse());
    reader.LoadNol(dir.Write("first.nol", operatorLogo));
    const Picture first = logotest::Irregular();
    const Picture second = logotest::Solid(true);
    reader.LoadNgg(dir.Write("first.ngg", logotest::NggFile(first)));

    Bytes shortFile = logotest::NggFile(second);
    shortFile.resize(500);
    reader.LoadNgg(dir.Write("short.ngg", shortFile));

    // Bytes 16..499 of the file are pixels 0..483; from pixel 484 on the first file shows.
    const Picture expected = logotest::Draw([&](int x, int y) {
        return y * kWidth + x < 484 ? second.IsBlack(x, y) : first.IsBlack(x, y);
    });
    EXPECT_EQ(preview.picture, expected) << Show(preview.picture);
    EXPECT_EQ(reader.Kind(), LogoKind::kGroupGraphic);
    EXPECT_TRUE(std::equal(operatorLogo.begin(), operatorLogo.end(),
                           reader.Buffers().operatorLogo.begin()));
}

// No header byte is checked: an empty operator logo is read, and the zero buffer of a fresh
// reader draws an all-white picture.
TEST_F(LogoReaderTest, EmptyFileDrawsTheBufferAsItWas) {
    preview.picture = logotest::Solid(true);
    reader.LoadNol(dir.Write("empty.nol", {}));

    EXPECT_EQ(preview.picture, logotest::Solid(false)) << Show(preview.picture);
    EXPECT_EQ(reader.Kind(), LogoKind::kOperatorLogo);
    EXPECT_THAT(addSwitches, ElementsAre(true));
}

// A file that cannot be opened: the open error names it, LogoKind falls to 0, and the
// preview and the "Add to Palm" switch keep their state.
TEST_F(LogoReaderTest, UnreadableFileRaisesTheOpenErrorAndLeavesKindZero) {
    const Picture picture = logotest::Irregular();
    reader.LoadBmp(dir.Write("logo.bmp", logotest::BmpFile({}, picture)));
    const std::string missing = dir / "missing.nol";
    std::filesystem::create_directory(dir / "folder.ngg");

    EXPECT_THAT(
        [&] { reader.LoadNol(missing); },
        ThrowsMessage<platform::FileOpenError>(StrEq("Impossible d'ouvrir le fichier " + missing)));
    EXPECT_EQ(reader.Kind(), LogoKind::kNone);
    EXPECT_THROW(reader.LoadNgg(dir / "folder.ngg"), platform::FileOpenError);
    EXPECT_EQ(reader.Kind(), LogoKind::kNone);

    EXPECT_EQ(preview.picture, picture) << Show(preview.picture);
    EXPECT_THAT(addSwitches, ElementsAre(true));
}

TEST_F(LogoReaderTest, LoadRunsTheReaderOfTheKindAndNoneChangesNothing) {
    const Picture picture = logotest::Irregular();
    const std::string bmp = dir.Write("logo.BMP", logotest::BmpFile({}, picture));
    reader.Load(KindByExtension(bmp), bmp);
    EXPECT_EQ(reader.Kind(), LogoKind::kBitmap);

    const std::string text = dir.Write("notes.txt", logotest::NggFile(logotest::Solid(true)));
    reader.Load(KindByExtension(text), text);
    EXPECT_EQ(reader.Kind(), LogoKind::kBitmap);
    EXPECT_EQ(preview.picture, picture) << Show(preview.picture);
    EXPECT_THAT(addSwitches, ElementsAre(true));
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
