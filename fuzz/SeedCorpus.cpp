// Writes the seed corpora of the fuzz targets, made from the test fixtures, into
// <root>/<target>/. Run by fuzz/make-corpus; the corpora are committed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "logo/LogoFixtures.h"
#include "support/TempWinePrefix.h"

namespace {

namespace fs = std::filesystem;
using logotest::Bytes;

struct Seed {
    std::string name;
    Bytes bytes;
};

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

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-ROOT\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    using logotest::BmpFile;
    using logotest::BmpShape;
    using logotest::NggFile;
    using logotest::NolFile;

    WriteSeeds(root, "ngg_reader_fuzzer",
               {{"irregular.ngg", NggFile(logotest::Irregular())},
                {"sparse.ngg", NggFile(logotest::Sparse())},
                {"black.ngg", NggFile(logotest::Solid(true))},
                {"short-500.ngg", Prefix(NggFile(logotest::Irregular()), 500)},
                {"empty.ngg", {}}});
    WriteSeeds(root, "nol_reader_fuzzer",
               {{"mcc244-mnc5.nol", NolFile(244, 5, logotest::Irregular())},
                {"sparse.nol", NolFile(1, 255, logotest::Sparse())},
                {"mnc256.nol", NolFile(1, 256, logotest::Solid(true))},
                {"short-10.nol", Prefix(NolFile(244, 5, logotest::Sparse()), 10)},
                {"empty.nol", {}}});
    WriteSeeds(root, "bmp_reader_fuzzer",
               {{"irregular.bmp", BmpFile({}, logotest::Irregular())},
                {"sparse.bmp", BmpFile({}, logotest::Sparse())},
                {"pixels-at-130.bmp", BmpFile({.pixelOffset = 130}, logotest::Sparse())},
                {"16x16.bmp", BmpFile({.width = 16, .height = 16}, logotest::Sparse())},
                {"top-down.bmp", BmpFile({.height = -14}, logotest::Sparse())},
                {"4bpp.bmp", BmpFile({.bitCount = 4}, logotest::Sparse())},
                {"short-40.bmp", Prefix(BmpFile({}, logotest::Sparse()), 40)}});
    WriteSeeds(root, "logo_name_fuzzer",
               {{"plain", logotest::Ascii("logo.ngg")},
                {"mixed-case", logotest::Ascii("logo.NgG")},
                {"long-extension", logotest::Ascii("logo.nggx")},
                {"short", logotest::Ascii("a.b")},
                {"35-characters", logotest::Ascii("abcdefghijklmnopqrstuvwxyz01234.ngg")},
                {"accents", logotest::Ascii("caf\xC3\xA9 \xE2\x82\xAC.nol")},
                {"windows-path", logotest::Ascii("C:\\Logos\\op.bmp")}});

    using testing_support::PalmDesktopSetup;
    using testing_support::UsersDat;
    using testing_support::UsersDatBuilder;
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

    const auto reg = [](const PalmDesktopSetup& setup) {
        return logotest::Ascii(testing_support::PalmUserReg(setup));
    };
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
