// Writes the seed corpora of the fuzz targets, made from the test fixtures, into
// <root>/<target>/. Run by fuzz/make-corpus; the corpora are committed.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "logo/LogoFixtures.h"
#include "support/LogoFiles.h"
#include "support/PictureBombs.h"
#include "support/TempWinePrefix.h"

namespace {

namespace fs = std::filesystem;
using logotest::Bytes;

// One file of a corpus: its name inside the target's folder and its whole content. Empty bytes
// stand for a file of length zero.
struct Seed {
    std::string name;
    Bytes bytes;
};

// Creates the folder with any missing parents and accepts one that is already there. A seed of the
// same name is overwritten; other files in the folder stay, so a seed taken off a list below has
// to be deleted by hand. Each stream is a temporary, closed and flushed before the next seed is
// opened.
void WriteSeeds(const fs::path& root, const std::string& target, const std::vector<Seed>& seeds) {
    const fs::path folder = root / target;
    fs::create_directories(folder);
    for (const Seed& seed : seeds) {
        std::ofstream(folder / seed.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(seed.bytes.data()),
                   static_cast<std::streamsize>(seed.bytes.size()));
    }
}

Bytes Prefix(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

}  // namespace

// Takes the corpus root as its only argument; any other count prints the usage and exits with 2
// before anything is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-ROOT\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    using logo_files::BitmapFile;
    using logo_files::GroupGraphicFile;
    using logo_files::OperatorLogoFile;
    using logo_files::Truncated;
    // These two pictures go through the writers of all the logo formats below, so that the corpora
    // differ by container rather than by content.
    const logo::Picture irregular = logo_files::Irregular();
    const logo::Picture sparse = logo_files::Sparse();

    // Whole files next to a cut one and an empty one, so that the fuzzer starts with both the
    // accepting and the refusing paths of the reader.
    WriteSeeds(root, "ngg_reader_fuzzer",
               {{"irregular.ngg", GroupGraphicFile(irregular)},
                {"sparse.ngg", GroupGraphicFile(sparse)},
                {"black.ngg", GroupGraphicFile(logo_files::Solid(true))},
                {"short-500.ngg", Truncated(GroupGraphicFile(irregular), 500)},
                {"empty.ngg", {}}});
    // The network codes 255 and 256 sit on either side of what one byte holds, so a reader that
    // dropped the high byte would take 256 for 0.
    WriteSeeds(root, "nol_reader_fuzzer",
               {{"mcc244-mnc5.nol", OperatorLogoFile(irregular, 244, 5)},
                {"sparse.nol", OperatorLogoFile(sparse, 1, 255)},
                {"mnc256.nol", OperatorLogoFile(logo_files::Solid(true), 1, 256)},
                {"short-10.nol", Truncated(OperatorLogoFile(sparse, 244, 5), 10)},
                {"empty.nol", {}}});
    // The options change one property at a time and leave the rest at their defaults, so each seed
    // reaches one branch of the reader. A negative height is the format's sign for rows stored
    // from the top down, and compression 1 is its run-length coding. The cut at 40 falls inside
    // the headers: after a 14-byte file header, an info header of 40 bytes would last until byte
    // 54.
    WriteSeeds(root, "bmp_reader_fuzzer",
               {{"irregular.bmp", BitmapFile(irregular)},
                {"sparse.bmp", BitmapFile(sparse)},
                {"header-124.bmp", BitmapFile(sparse, {.infoSize = 124})},
                {"white-first.bmp", BitmapFile(sparse, {.whiteFirst = true})},
                {"top-down.bmp", BitmapFile(sparse, {.height = -14})},
                {"gap-68.bmp", BitmapFile(sparse, {.gap = 68})},
                {"16x16.bmp", BitmapFile(sparse, {.width = 16, .height = 16})},
                {"4bpp.bmp", BitmapFile(sparse, {.bitCount = 4})},
                {"rle.bmp", BitmapFile(sparse, {.compression = 1})},
                {"short-40.bmp", Truncated(BitmapFile(sparse), 40)},
                {"short-229.bmp", Truncated(BitmapFile(sparse), 229)}});
    using logo_files::LogoManagerFile;
    using logo_files::OtaBitmapFile;
    using logo_files::WapBitmapFile;
    WriteSeeds(root, "nlm_reader_fuzzer",
               {{"irregular.nlm", LogoManagerFile(irregular)},
                {"operator.nlm", LogoManagerFile(sparse, {.type = 0})},
                {"16x16.nlm", LogoManagerFile(sparse, {.width = 16, .height = 16})},
                {"frames.nlm", LogoManagerFile(sparse, {.frames = 1})},
                {"short-100.nlm", Truncated(LogoManagerFile(irregular), 100)}});
    // The empty braces keep the default options, only so that the third argument can be given.
    WriteSeeds(root, "otb_reader_fuzzer",
               {{"irregular.otb", OtaBitmapFile(irregular)},
                {"wide-sizes.otb", OtaBitmapFile(sparse, {}, true)},
                {"144x28.otb", OtaBitmapFile(sparse, {.width = 144, .height = 28})},
                {"short-3.otb", Truncated(OtaBitmapFile(sparse), 3)}});
    // A width of 300 needs two bytes in the format's variable-length integers, which carry seven
    // bits each: 0x82 0x2C, that is 2 * 128 + 44. Smaller sizes such as 14 take a single byte and
    // would not reach the continuation.
    WriteSeeds(root, "wbmp_reader_fuzzer",
               {{"irregular.wbmp", WapBitmapFile(irregular)},
                {"sparse.wbmp", WapBitmapFile(sparse)},
                {"300x14.wbmp", WapBitmapFile(sparse, {.width = 300})},
                {"short-129.wbmp", Truncated(WapBitmapFile(irregular), 129)}});
    using logo_files::ExpectedDatabase;
    // Kept in a variable because it is used twice, whole and cut to 200 bytes. The last argument
    // is above the largest signed 32-bit value, 2147483647, hence the unsigned literal.
    const Bytes telia = ExpectedDatabase("telia", irregular, true, 244, 91, 3'782'844'800u);
    Bytes memo = ExpectedDatabase("memo", sparse, false, 0, 0, 1);
    // Bytes 60 to 63 of the header are the type and 64 to 67 the creator, so this is a well-formed
    // database that belongs to another application. Exactly eight characters are copied, without
    // the literal's NUL, which would spill into byte 68.
    std::copy_n("DATAmemo", 8, memo.begin() + 60);
    Bytes gap = ExpectedDatabase("gap", sparse, false, 0, 0, 1);
    // The record list starts at 78 and its first entry opens with a four-byte big-endian offset,
    // so byte 81 is the lowest byte of the record's start. One entry of 8 bytes ends the list at
    // 86; the two zeros put in there move the data to 88, the offset set here. Change one of the
    // two lines and the other has to follow.
    gap[81] = 88;
    gap.insert(gap.begin() + 86, {0, 0});
    WriteSeeds(root, "pdb_reader_fuzzer",
               {{"telia.pdb", telia},
                {"sparse.pdb", ExpectedDatabase("sparse", sparse, false, 0, 0, 1)},
                {"memo.pdb", memo},
                {"gap-2.pdb", gap},
                {"short-200.pdb", Truncated(telia, 200)}});
    // Here the input is the file name itself, not a file's content. The 35 characters are 26
    // letters, 5 digits and the 4 of the extension, which leaves a base name of 31, the most that
    // a 32-byte field holds with its terminator. The accented name is UTF-8, with a two-byte and a
    // three-byte character.
    WriteSeeds(root, "logo_name_fuzzer",
               {{"plain", logotest::Ascii("logo.ngg")},
                {"mixed-case", logotest::Ascii("logo.NgG")},
                {"long-extension", logotest::Ascii("logo.nggx")},
                {"short", logotest::Ascii("a.b")},
                {"35-characters", logotest::Ascii("abcdefghijklmnopqrstuvwxyz01234.ngg")},
                {"accents", logotest::Ascii("caf\xC3\xA9 \xE2\x82\xAC.nol")},
                {"windows-path", logotest::Ascii("C:\\Logos\\op.bmp")}});

    // The decoders' worst cases, small: compressed text past the limit, scans at and past it,
    // extensions and frames around a GIF's first picture, runs of an RLE bitmap. The everyday
    // pictures beside them come from fuzz/make-corpus.
    namespace bombs = picture_bombs;
    // The picture target takes its fitting options from the same first byte that opens the file,
    // so the format's signature picks them. A PNG's 0x89 gives dithering alone, a BMP's 0x42
    // inverting alone, and a JPEG's 0xFF or a GIF's 0x47 both, with a threshold of 255 or 71. The
    // two JPEGs differ by one scan, 299 against 300, to stand on both sides of the limit.
    WriteSeeds(root, "picture_fuzzer",
               {{"bomb-compressed-text.png", bombs::Png({.textChunks = 3, .inflated = 2'000'000})},
                {"bomb-plain-text.png", bombs::Png({.plainChunks = 50})},
                {"bomb-scans-over.jpg", bombs::ProgressiveJpeg(64, 64, 300, 6)},
                {"bomb-scans-limit.jpg", bombs::ProgressiveJpeg(64, 64, 299, 6)},
                {"bomb-blocks.gif", bombs::Gif(200, 20)},
                {"bomb-runs.bmp", bombs::RleBmp(1000, 1000)}});

    using testing_support::PalmDesktopSetup;
    using testing_support::UsersDat;
    using testing_support::UsersDatBuilder;
    // Each entry is a user's ID, name and folder; the builder's argument is the count, which may
    // disagree with the entries that follow. Names of 31 and 32 bytes lie on both sides of the
    // longest one the target accepts. The folders ".." and "a\b" are names for which the target
    // demands that nothing is queued. Ben is also the last user in the target's settings, so the
    // search for him succeeds in some seeds and fails in others.
    WriteSeeds(root, "users_dat_fuzzer",
               {{"anna-and-ben", UsersDat({{1, "Anna", "AnnaS"}, {3, "Ben", "BenS"}})},
                {"other-bytes-before-marker", UsersDatBuilder(3)
                                                  .Entry(1, "Anna", "AnnaS")
                                                  .Marker()
                                                  .Entry(2, "Ben", "BenS")
                                                  .Bytes({0x01, 0x05, 0x01, 0x80})
                                                  .Entry(3, "Carl", "CarlS")
                                                  .Build()},
                {"no-users", UsersDatBuilder(0).Entry(1, "", "AnnaS").Build()},
                {"31-byte-fields", UsersDat({{7, std::string(31, 'n'), std::string(31, 'd')}})},
                {"name-length-32", UsersDat({{2, std::string(32, 'n'), "D"}})},
                {"directory-dot-dot", UsersDat({{1, "Anna", ".."}, {3, "Ben", "a\\b"}})},
                {"count-beyond-entries", UsersDatBuilder(2).Entry(1, "Anna", "AnnaS").Build()}});

    // Turns a described Palm Desktop installation into the bytes of its user.reg; empty braces
    // mean the default installation.
    const auto reg = [](const PalmDesktopSetup& setup) {
        return logotest::Ascii(testing_support::PalmUserReg(setup));
    };
    // The last seed holds one value of each notation. The list written as hex(7) has three bytes,
    // half a UTF-16 unit too many, and the binary value continues on a second line after a
    // backslash. In the title, \xe9 ends at the space, while \x00e9 uses all four digits so that
    // the "a" after it stays a letter. Install3 comes last in the last key, so the target's second
    // edit replaces an existing dword, 1 by 7, instead of adding one.
    WriteSeeds(
        root, "registry_text_fuzzer",
        {{"palm-desktop.reg", reg({})},
         {"last-user.reg", reg(PalmDesktopSetup().WithLastUserName("Ben"))},
         {"palm-computing.reg",
          reg(PalmDesktopSetup().WithRootKey("Software\\Palm Computing").WithoutHotSyncKey())},
         {"value-kinds.reg", logotest::Ascii("WINE REGISTRY Version 2\n"
                                             "\n[Software\\\\Kinds] 1700000000\n"
                                             "#time=1da0d1e80a2b3c4\n"
                                             "@=\"\"\n"
                                             "\"Home\"=str(2):\"%USERPROFILE%\"\n"
                                             "\"List\"=str(7):\"a\\0b\\0\"\n"
                                             "\"Odd\"=hex(7):61,00,62\n"
                                             "\"Title\"=\"Caf\\xe9 \\\"P\\\" \\x00e9a\"\n"
                                             "\"Flags\"=hex:30,00,02,80,\\\n  12,00\n"
                                             "\"Install3\"=dword:00000001\n")}});
    return 0;
}
