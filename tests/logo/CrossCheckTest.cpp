// The logo files and the database checked against readers and writers nobody here wrote:
// netpbm writes group graphics, operator logos and bitmaps from a PBM picture and reads the
// Palm bitmap inside the record; Perl's Palm::PDB parses the whole database. Each test skips
// when its tool is missing (scripts/install-deps installs them).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "LogoFixtures.h"
#include "logo/LogoDatabase.h"
#include "logo/LogoKind.h"
#include "logo/LogoWriters.h"
#include "logo/ReadLogo.h"

namespace logo {
namespace {

using logotest::Bytes;

std::string Show(const Picture& p) {
    return "\n" + logo_files::ShowText(p);
}

constexpr std::size_t kRecordStart = 86;
constexpr std::size_t kPalmBitmapStart = kRecordStart + 36;  // header and bits of the picture

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

bool HaveCommand(const std::string& check) {
    return std::system((check + " >/dev/null 2>&1").c_str()) == 0;
}

bool HaveTool(const std::string& tool) {
    return HaveCommand("command -v " + tool);
}

int RunShell(const std::string& command) {
    return std::system(command.c_str());
}

// Runs a command and returns its standard output.
std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

std::string PlainPbm(const Picture& p) {
    std::string s = "P1\n72 14\n";
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            s += p.IsBlack(x, y) ? "1 " : "0 ";
        s += '\n';
    }
    return s;
}

// Reads a 72 x 14 PBM (plain P1 or raw P4), as netpbm writes it; fails the test otherwise.
Picture ParsePbm(const Bytes& pbm) {
    std::string text(pbm.begin(), pbm.end());
    std::istringstream in(text);
    std::string magic;
    int width = 0, height = 0;
    in >> magic >> width >> height;
    Picture p;
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    if (width != kWidth || height != kHeight)
        return p;
    if (magic == "P4") {
        in.get();  // the single white space before the raster
        const std::size_t start = static_cast<std::size_t>(in.tellg());
        constexpr std::size_t kRowBytes = (kWidth + 7) / 8;
        EXPECT_EQ(pbm.size(), start + kRowBytes * kHeight);
        if (pbm.size() < start + kRowBytes * kHeight)
            return p;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                p.SetPixel(x, y, (pbm[start + y * kRowBytes + x / 8] >> (7 - x % 8)) & 1);
    } else {
        EXPECT_EQ(magic, "P1");
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                char c = '0';
                in >> c;
                p.SetPixel(x, y, c == '1');
            }
    }
    return p;
}

std::vector<std::pair<std::string, Picture>> Pictures() {
    std::mt19937 random(20240607);
    const Picture noise = logo_files::Draw([&](int, int) { return random() % 2 == 0; });
    return {{"sparse", logo_files::Sparse()},
            {"irregular", logo_files::Irregular()},
            {"noise", noise},
            {"all black", logo_files::Solid(true)},
            {"all white", logo_files::Solid(false)}};
}

struct NetpbmCase {
    const char* name;
    LogoKind kind;
    const char* tool;
    const char* arguments;
    const char* extension;

    friend std::ostream& operator<<(std::ostream& os, const NetpbmCase& c) { return os << c.name; }
};

class NetpbmCrossCheck : public ::testing::TestWithParam<NetpbmCase> {
protected:
    logotest::ScratchFolder dir;
};

// netpbm writes the logo file from a PBM; our reader must draw the PBM's picture, and netpbm's
// palmtopnm must see the same picture in the Palm bitmap of the record we write from it.
TEST_P(NetpbmCrossCheck, NetpbmFilesReadBackAndThePalmBitmapShowsThePicture) {
    const NetpbmCase& c = GetParam();
    for (const char* tool : {c.tool, "palmtopnm"}) {
        if (!HaveTool(tool))
            FAIL() << tool << " (netpbm) is not installed (scripts/install-deps installs it)";
    }
    logotest::ScopedTimeZone utc("UTC0");
    for (const auto& [name, picture] : Pictures()) {
        SCOPED_TRACE(name);
        const std::string pbm = dir.Write("in.pbm", logotest::Ascii(PlainPbm(picture)));
        const std::string logoFile = dir / (std::string("logo") + c.extension);
        ASSERT_EQ(RunShell(std::string(c.tool) + " " + c.arguments + " " + Quote(pbm) + " >" +
                           Quote(logoFile) + " 2>/dev/null"),
                  0);

        const ReadResult result = ReadLogoFile(c.kind, logoFile);
        ASSERT_TRUE(std::holds_alternative<Logo>(result)) << std::get<LogoWarning>(result).text;
        const Logo& loaded = std::get<Logo>(result);
        EXPECT_EQ(loaded.kind, c.kind);
        EXPECT_EQ(loaded.picture, picture) << "read back:" << Show(loaded.picture);

        const Bytes database =
            EncodeLogoDatabase(loaded, "logo.ngg", std::chrono::system_clock::now());
        const std::string palm =
            dir.Write("logo.palm", Bytes(database.begin() + kPalmBitmapStart, database.end()));
        const Picture shown = ParsePbm(logotest::Ascii(Capture("palmtopnm " + Quote(palm))));
        EXPECT_EQ(shown, picture) << "palmtopnm shows:" << Show(shown);

        if (c.kind == LogoKind::kOperatorLogo) {
            // pbmtonokia writes fixed network codes into the file; they travel to the record,
            // the MCC as a big-endian word and the MNC as one byte.
            const Bytes file = testing_support::ReadFileBytes(logoFile);
            ASSERT_GE(file.size(), 10u);
            ASSERT_EQ(file[9], 0) << "netpbm wrote an MNC above 255";
            EXPECT_THAT(Bytes(database.begin() + kRecordStart, database.begin() + kRecordStart + 5),
                        ::testing::ElementsAre(1, 0, file[7], file[6], file[8]));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Logo, NetpbmCrossCheck,
                         ::testing::Values(NetpbmCase{"GroupGraphic", LogoKind::kGroupGraphic,
                                                      "pbmtonokia", "-fmt NGG", ".ngg"},
                                           NetpbmCase{"OperatorLogo", LogoKind::kOperatorLogo,
                                                      "pbmtonokia", "-fmt NOL", ".nol"},
                                           NetpbmCase{"Bitmap", LogoKind::kBitmap, "ppmtobmp",
                                                      "-bpp 1", ".bmp"}),
                         [](const auto& info) { return std::string(info.param.name); });

// gammu prints a logo file as one line of 72 characters a row, "#" black and " " white, behind
// a line naming its kind; the last 14 lines are the picture.
Picture ParseGammuPrint(const std::string& printed) {
    std::vector<std::string> lines;
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_GE(lines.size(), std::size_t(kHeight)) << printed;
    Picture p;
    if (lines.size() < std::size_t(kHeight))
        return p;
    for (int y = 0; y < kHeight; ++y) {
        const std::string& row = lines[lines.size() - kHeight + y];
        for (int x = 0; x < kWidth; ++x)
            p.SetPixel(x, y, std::size_t(x) < row.size() && row[std::size_t(x)] == '#');
    }
    return p;
}

struct WrittenCase {
    const char* name;
    OutputFormat format;
    const char* tool;
    // Prints what the tool reads in the file "$f": a PBM, or gammu's picture.
    const char* command;
    bool gammuPrint;

    friend std::ostream& operator<<(std::ostream& os, const WrittenCase& c) { return os << c.name; }
};

class WrittenFilesCrossCheck : public ::testing::TestWithParam<WrittenCase> {
protected:
    logotest::ScratchFolder dir;
};

// The files we write, read by gammu, netpbm and ImageMagick: each must see the picture.
TEST_P(WrittenFilesCrossCheck, OtherToolsReadThePicture) {
    const WrittenCase& c = GetParam();
    if (!HaveTool(c.tool))
        GTEST_SKIP() << c.tool << " is not installed";
    for (const auto& [name, picture] : Pictures()) {
        SCOPED_TRACE(name);
        const Logo logo{LogoKind::kOperatorLogo, picture, 244, 91, std::nullopt};
        const std::string file = OutputFileName(c.format, "logo.ngg");
        const std::string path = dir.Write(
            file, EncodeLogoFile(c.format, logo, "logo.ngg", std::chrono::system_clock::now()));
        const std::string printed =
            Capture("cd " + Quote(dir.path().string()) + " && f=" + file + " && " + c.command);
        const Picture seen =
            c.gammuPrint ? ParseGammuPrint(printed) : ParsePbm(logotest::Ascii(printed));
        EXPECT_EQ(seen, picture) << c.tool << " sees:" << Show(seen);
    }
}

// gammu reads no OTA bitmap (it takes an .otb for a Windows bitmap), so ImageMagick checks it.
INSTANTIATE_TEST_SUITE_P(
    Logo, WrittenFilesCrossCheck,
    ::testing::Values(WrittenCase{"GammuLogoManager", OutputFormat::kLogoManager, "gammu",
                                  "gammu copybitmap \"$f\" 2>/dev/null", true},
                      WrittenCase{"GammuWapBitmap", OutputFormat::kWapBitmap, "gammu",
                                  "gammu copybitmap \"$f\" 2>/dev/null", true},
                      WrittenCase{"GammuGroupGraphic", OutputFormat::kGroupGraphic, "gammu",
                                  "gammu copybitmap \"$f\" 2>/dev/null", true},
                      WrittenCase{"GammuOperatorLogo", OutputFormat::kOperatorLogo, "gammu",
                                  "gammu copybitmap \"$f\" 2>/dev/null", true},
                      WrittenCase{"GammuBitmap", OutputFormat::kBitmap, "gammu",
                                  "gammu copybitmap \"$f\" 2>/dev/null", true},
                      WrittenCase{"NetpbmWapBitmap", OutputFormat::kWapBitmap, "wbmptopbm",
                                  "wbmptopbm \"$f\" 2>/dev/null", false},
                      WrittenCase{"NetpbmBitmap", OutputFormat::kBitmap, "bmptopnm",
                                  "bmptopnm \"$f\" 2>/dev/null", false},
                      WrittenCase{"ImageMagickOtaBitmap", OutputFormat::kOtaBitmap, "convert",
                                  "convert \"OTB:$f\" -compress none PBM:- 2>/dev/null", false},
                      WrittenCase{"ImageMagickWapBitmap", OutputFormat::kWapBitmap, "convert",
                                  "convert \"WBMP:$f\" -compress none PBM:- 2>/dev/null", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Prints what Palm::PDB makes of a database, one "key=value" a line; bytes in hex.
constexpr char kPdbDump[] = R"perl(
use strict;
use Palm::PDB;
use Palm::Raw;
my $pdb = Palm::PDB->new;
$pdb->Load($ARGV[0]) or die "cannot load";
print "name=", unpack("H*", $pdb->{name}), "\n";
print "type=$pdb->{type}\ncreator=$pdb->{creator}\n";
print "version=$pdb->{version}\nmodnum=$pdb->{modnum}\n";
print "attributes=", join(",", sort grep { $pdb->{attributes}{$_} } keys %{$pdb->{attributes}}), "\n";
print "ctime=$pdb->{ctime}\nmtime=$pdb->{mtime}\nbaktime=$pdb->{baktime}\n";
print "records=", scalar @{$pdb->{records}}, "\n";
print "resources=", scalar @{$pdb->{resources} || []}, "\n";
for my $r (@{$pdb->{records}}) {
    print "record=", unpack("H*", $r->{data}), "\n";
    print "record.id=$r->{id}\nrecord.category=$r->{category}\n";
    print "record.attributes=", join(",", sort grep { $r->{attributes}{$_} } keys %{$r->{attributes}}), "\n";
}
)perl";

std::map<std::string, std::string> ParseDump(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find('=');
        if (eq != std::string::npos)
            fields[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return fields;
}

std::string ToHex(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    for (std::uint8_t b : bytes) {
        s += kDigits[b >> 4];
        s += kDigits[b & 15];
    }
    return s;
}

TEST(PalmPdbCrossCheck, PalmPdbReadsTheDatabase) {
    if (!HaveCommand("perl -MPalm::PDB -MPalm::Raw -e 1")) {
        FAIL() << "Perl's Palm::PDB (libpalm-perl) is not installed (scripts/install-deps installs "
                  "it)";
    }
    logotest::ScopedTimeZone utc("UTC0");
    logotest::ScratchFolder dir;
    const std::string script = dir.Write("dump.pl", logotest::Ascii(kPdbDump));
    Logo logo;
    logo.kind = LogoKind::kOperatorLogo;
    logo.picture = logo_files::Irregular();
    logo.mcc = 244;
    logo.mnc = 5;

    // In UTC the Palm date minus the 1904 epoch Palm::PDB subtracts is Unix time.
    const auto now =
        std::chrono::sys_days{std::chrono::year{2024} / 6 / 7} + std::chrono::hours{12};
    const std::int64_t unixTime =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    const Bytes file = EncodeLogoDatabase(logo, "café.nol", now);
    ASSERT_EQ(file.size(), 278u);
    const std::string path = dir.Write("café.pdb", file);

    auto fields = ParseDump(Capture("perl " + Quote(script) + " " + Quote(path)));
    EXPECT_EQ(fields["name"], "636166e9");  // "caf" and Windows-1252 é
    EXPECT_EQ(fields["type"], "Icon");
    EXPECT_EQ(fields["creator"], "Sorv");
    EXPECT_EQ(fields["version"], "0");
    EXPECT_EQ(fields["modnum"], "0");
    EXPECT_EQ(fields["attributes"], "");
    EXPECT_EQ(fields["ctime"], std::to_string(unixTime));
    EXPECT_EQ(fields["mtime"], std::to_string(unixTime));
    EXPECT_EQ(fields["baktime"], "-2082844800");  // zero on disk
    EXPECT_EQ(fields["records"], "1");
    EXPECT_EQ(fields["resources"], "0");
    EXPECT_EQ(fields["record"], ToHex(Bytes(file.begin() + kRecordStart, file.end())));
    EXPECT_EQ(fields["record"].substr(0, 10), "010000f405");
    EXPECT_EQ(fields["record.id"], "0");
    EXPECT_EQ(fields["record.category"], "0");
    EXPECT_EQ(fields["record.attributes"], "");
}

}  // namespace
}  // namespace logo
