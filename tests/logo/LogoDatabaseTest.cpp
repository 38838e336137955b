#include "logo/LogoDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LogoFixtures.h"
#include "logo/LogoWriters.h"
#include "platform/RunError.h"

namespace logo {
namespace {

using logotest::Bytes;
using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using namespace std::chrono;

constexpr std::size_t kRecordStart = 86;

Bytes Hex(std::string_view text) {
    Bytes out;
    std::string digits;
    for (char c : text)
        if (c != ' ')
            digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return out;
}

Bytes Zeros(std::size_t n) {
    return Bytes(n, 0);
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes RecordOf(const Bytes& file) {
    return Bytes(file.begin() + kRecordStart, file.end());
}
Bytes BitsOf(const Bytes& record) {
    return Bytes(record.begin() + 52, record.end());
}

// The packed bits of logo_files::Sparse(), worked out by hand: rows of 10 bytes, the leftmost
// pixel in the top bit, a set bit black.
Bytes SparseBits() {
    Bytes bits(140, 0);
    bits[0 * 10 + 0] = 0x81;   // (0,0) and (7,0)
    bits[1 * 10 + 1] = 0x80;   // (8,1)
    bits[6 * 10 + 4] = 0x10;   // (35,6): byte 4, fourth pixel
    bits[13 * 10 + 8] = 0x03;  // (70,13) and (71,13)
    return bits;
}

system_clock::time_point Utc(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0,
                             nanoseconds fraction = nanoseconds{0}) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{mi} + seconds{s} + fraction;
}

// 2001-09-09 01:46:40 UTC, Unix time 1000000000: Palm time 3082844800 = 0xB7C07A80 in UTC.
const system_clock::time_point kBillennium = Utc(2001, 9, 9, 1, 46, 40);

// A loaded logo of `kind` with `picture`, carrying MCC 244 and MNC 5 whatever its kind (the
// writer must only put them in for an operator logo).
Logo LogoOf(LogoKind kind, const Picture& picture) {
    Logo logo;
    logo.kind = kind;
    logo.picture = picture;
    logo.mcc = 244;
    logo.mnc = 5;
    return logo;
}

class LogoDatabaseTest : public ::testing::Test {
protected:
    logotest::ScopedTimeZone utc{"UTC0"};
};

// The whole file for a logo named "logo.xxx" written at kBillennium in UTC, with the record's
// first five bytes `head` (operator flag, zero, MCC, MNC) and the bits of logo_files::Sparse().
Bytes ExpectedSparseLogo(const Bytes& head) {
    // clang-format off
    return Cat({
        // header
        logotest::Ascii("logo"), Zeros(28),   // name
        Hex("0000 0000"),                     // attributes, version
        Hex("B7C07A80 B7C07A80"),             // creation and modification date
        Zeros(16),                            // backup date, modification number, info IDs
        logotest::Ascii("IconSorv"),          // type, creator
        Zeros(8),                             // unique ID seed, next record list ID
        Hex("0001"),                          // one record
        // record entry
        Hex("00000056 00 000000"),            // offset 86, attributes, unique ID
        // record
        head,
        logotest::Ascii("logo"), Zeros(27),   // name
        Hex("0048 000E 000A"), Zeros(10),     // bitmap header: 72 x 14, 10 bytes a row
        SparseBits(),
    });
    // clang-format on
}

// Each kind packs its picture the same way, and only an operator logo carries its codes.
TEST_F(LogoDatabaseTest, EachKindGivesTheExpectedBytes) {
    struct Case {
        LogoKind kind;
        const char* logoName;
        Bytes head;
    };
    const Case cases[] = {
        {LogoKind::kGroupGraphic, "logo.ngg", Hex("00 00 0000 00")},
        {LogoKind::kOperatorLogo, "logo.nol", Hex("01 00 00F4 05")},  // MCC 244, MNC 5
        {LogoKind::kBitmap, "logo.bmp", Hex("00 00 0000 00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logoName);
        const Bytes expected = ExpectedSparseLogo(c.head);
        ASSERT_EQ(expected.size(), 278u);
        EXPECT_EQ(EncodeLogoDatabase(LogoOf(c.kind, logo_files::Sparse()), c.logoName, kBillennium),
                  expected);
    }
}

TEST_F(LogoDatabaseTest, AllWhiteAndAllBlackPictures) {
    Bytes black;
    for (int row = 0; row < 14; ++row)
        black = Cat({black, Bytes(9, 0xFF), Zeros(1)});
    for (LogoKind kind : {LogoKind::kGroupGraphic, LogoKind::kOperatorLogo, LogoKind::kBitmap}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const Bytes white = BitsOf(RecordOf(
            EncodeLogoDatabase(LogoOf(kind, logo_files::Solid(false)), "w.ngg", kBillennium)));
        EXPECT_EQ(white, Zeros(140));
        EXPECT_EQ(BitsOf(RecordOf(EncodeLogoDatabase(LogoOf(kind, logo_files::Solid(true)), "b.ngg",
                                                     kBillennium))),
                  black);
    }
}

TEST_F(LogoDatabaseTest, MncAbove255IsARangeError) {
    Logo logo = LogoOf(LogoKind::kOperatorLogo, logo_files::Sparse());
    logo.mnc = 255;  // fits
    EXPECT_EQ(RecordOf(EncodeLogoDatabase(logo, "a.nol", kBillennium))[4], 0xFF);
    logo.mnc = 256;  // does not, and the error says so
    EXPECT_THAT([&] { EncodeLogoDatabase(logo, "a.nol", kBillennium); },
                ThrowsMessage<platform::RangeError>(
                    StrEq("MNC 256 is above 255, the largest an operator logo can carry")));
    // A group graphic does not look at the codes.
    logo.kind = LogoKind::kGroupGraphic;
    EXPECT_NO_THROW(EncodeLogoDatabase(logo, "a.ngg", kBillennium));
}

// Both names come from the logo file's name: the file name from the host's name (UTF-8), the
// database name from its Windows-1252 form, which the length rules count.
TEST(DatabaseNamesTest, FileNameAndDatabaseName) {
    const std::string base30 = "abcdefghijklmnopqrstuvwxyz0123";
    const std::string base31 = base30 + "4";
    std::string e30;
    for (int i = 0; i < 30; ++i)
        e30 += "é";
    struct Case {
        std::string logo;
        std::string fileName;
        std::optional<std::string> name;  // nothing: range error
    };
    const Case cases[] = {
        {"logo.ngg", "logo.pdb", "logo"},
        {base30 + ".ngg", base30 + ".pdb", base30},               // 34: the base
        {base31 + ".ngg", base31 + ".pdb", base30},               // 35: its first 30
        {"logo.nggx", "logo.npdb", "logo."},                      // the dot stays
        {"café.ngg", "café.pdb", "caf\xE9"},                      // Windows-1252 é
        {"€ 5.nol", "€ 5.pdb", "\x80 5"},                         // euro sign is 0x80
        {"日本.ngg", "日本.pdb", "__"},                           // no Windows-1252 form
        {e30 + ".ngg", e30 + ".pdb", std::string(30, '\xE9')},    // 34 characters, 64 bytes
        {e30 + "é.ngg", e30 + "é.pdb", std::string(30, '\xE9')},  // 35 characters
        {"\xFF\xFE.bmp", "\xFF\xFE.pdb", "__"},                   // not UTF-8
        {".ngg", ".pdb", ""},
        {"abc", "pdb", std::nullopt},
        {"a", "pdb", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logo);
        EXPECT_EQ(DatabaseFileName(c.logo), c.fileName);
        if (c.name) {
            EXPECT_EQ(DatabaseName(c.logo), *c.name);
        } else {
            EXPECT_THROW(DatabaseName(c.logo), platform::RangeError);
        }
    }
}

// Seconds since 1904-01-01 00:00:00 local civil time, rounded half to even. Expected values
// worked out with a calendar: 1970-01-01 is 2082844800 s after 1904-01-01, and
// 2040-02-06 06:28:15 is 4294967295 s after it.
TEST(PalmSecondsTest, LocalTimeRoundedHalfToEvenWithinThirtyTwoBits) {
    constexpr const char* kUtc = "UTC0";
    constexpr const char* kPlus3 = "XST-3";  // three hours ahead of UTC, no summer time
    constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
    const auto ms = [](int n) { return milliseconds{n}; };
    struct Case {
        const char* name;
        const char* zone;
        system_clock::time_point utc;
        std::optional<std::uint32_t> seconds;  // nothing: range error
    };
    const Case cases[] = {
        {"the epoch", kUtc, Utc(1904, 1, 1), 0},
        {"the epoch in local time", kPlus3, Utc(1903, 12, 31, 21), 0},
        {"a second before the epoch", kUtc, Utc(1903, 12, 31, 23, 59, 59), std::nullopt},
        {"-0.5 rounds to even 0", kUtc, Utc(1903, 12, 31, 23, 59, 59, ms(500)), 0},
        {"-0.6 rounds to -1", kUtc, Utc(1903, 12, 31, 23, 59, 59, ms(400)), std::nullopt},
        {"0.5 rounds to even 0", kUtc, Utc(1904, 1, 1, 0, 0, 0, ms(500)), 0},
        {"1.5 rounds to even 2", kUtc, Utc(1904, 1, 1, 0, 0, 1, ms(500)), 2},
        {"2.5 rounds to even 2", kUtc, Utc(1904, 1, 1, 0, 0, 2, ms(500)), 2},
        {"2.5 and a nanosecond rounds up", kUtc, Utc(1904, 1, 1, 0, 0, 2, ms(500) + nanoseconds{1}),
         3},
        {"Unix epoch", kUtc, Utc(1970, 1, 1), 2082844800u},
        {"summer time counts", kCentralEurope, Utc(2001, 7, 1), 3076797600u},  // 02:00 local
        {"last second that fits", kPlus3, Utc(2040, 2, 6, 3, 28, 15), 4294967295u},
        {"just below the half second", kPlus3, Utc(2040, 2, 6, 3, 28, 15, ms(500) - nanoseconds{1}),
         4294967295u},
        {"the half second after it", kPlus3, Utc(2040, 2, 6, 3, 28, 15, ms(500)), std::nullopt},
        {"the half second before it, to even", kPlus3, Utc(2040, 2, 6, 3, 28, 14, ms(500)),
         4294967294u},
        {"same instant, three hours later locally", kPlus3, Utc(2040, 2, 6, 6, 28, 15),
         std::nullopt},
        {"last second in UTC", kUtc, Utc(2040, 2, 6, 6, 28, 15), 4294967295u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logotest::ScopedTimeZone zone(c.zone);
#ifdef _WIN32
        // The Windows C run time converts no instant before 1970 to local time, and takes
        // summer time from the system's zone rather than from rules in TZ.
        if (c.utc < system_clock::time_point{}) {
            EXPECT_THROW(PalmSeconds(c.utc), platform::RangeError);
            continue;
        }
        if (c.zone == kCentralEurope)
            continue;
#endif
        if (c.seconds) {
            EXPECT_EQ(PalmSeconds(c.utc), *c.seconds);
        } else {
            EXPECT_THAT(
                [&] { PalmSeconds(c.utc); },
                ThrowsMessage<platform::RangeError>(StrEq("Erreur de vérification d'étendue")));
        }
    }
}

}  // namespace
}  // namespace logo

namespace logo {
namespace {

// Every format is written as it is encoded, over an older file, for a file the user keeps and
// for one on its way elsewhere; a logo the format cannot take leaves an older file as it was
// and nothing else behind.
TEST(WriteLogoFileTest, WritesEachFormatWholeOrLeavesTheOlderFile) {
    logotest::ScratchFolder dir;
    Logo group;
    group.kind = LogoKind::kGroupGraphic;
    group.picture = logo_files::Sparse();
    const Bytes older(20, 0x5A);
    for (const OutputEntry& entry : OutputFormats()) {
        SCOPED_TRACE(std::string(entry.name));
        const std::string name = OutputFileName(entry.format, "group.ngg");
        const std::string path = dir.Write(name, older);
        if (entry.needsNetwork) {
            EXPECT_THROW(WriteLogoFile(path, entry.format, group, "group.ngg", kBillennium,
                                       platform::AtomicFileWriter::Use::kKept),
                         platform::ProgramFault);
            EXPECT_EQ(testing_support::ReadFileBytes(path), older);
        } else {
            for (const auto use : {platform::AtomicFileWriter::Use::kKept,
                                   platform::AtomicFileWriter::Use::kPassing}) {
                WriteLogoFile(path, entry.format, group, "group.ngg", kBillennium, use);
                EXPECT_EQ(testing_support::ReadFileBytes(path),
                          EncodeLogoFile(entry.format, group, "group.ngg", kBillennium));
            }
        }
        EXPECT_THAT(dir.Names(), ElementsAre(name));
        std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace logo
