// Reading logo databases back: every database the writer makes gives its logo again, byte for
// byte, and every other Palm database is refused with the file's name and what it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <variant>

#include "LogoFixtures.h"
#include "logo/LogoDatabase.h"
#include "logo/LogoLayout.h"
#include "logo/ReadLogo.h"
#include "support/ScopedTimeZone.h"

namespace logo {
namespace {

using logotest::Bytes;

// The logo read; an empty one, and a failure, when the file was refused.
Logo Read(const ReadResult& result) {
    // ADD_FAILURE marks the test failed without leaving it, since the fatal macros can't be used
    // in a function that returns a value. Callers go on with the empty logo, so they must check
    // `database` before dereferencing it.
    if (const auto* warning = std::get_if<LogoWarning>(&result)) {
        ADD_FAILURE() << "refused: " << warning->text;
        return {};
    }
    return std::get<Logo>(result);
}

// Kinds without network codes leave both at zero, the value the read-back is expected to give for
// them.
Logo Made(LogoKind kind, const Picture& picture, std::uint16_t mcc = 0, std::uint16_t mnc = 0) {
    Logo logo;
    logo.kind = kind;
    logo.picture = picture;
    logo.mcc = mcc;
    logo.mnc = mnc;
    return logo;
}

// Whatever the writer makes reads back as the same picture, codes, name and date, and the
// read logo written again under the same name and date gives the very same bytes.
TEST(DatabaseReaderTest, EveryDatabaseTheWriterMakesReadsBackExactly) {
    const testing_support::ScopedTimeZone utc("UTC0");
    const auto when = std::chrono::sys_days{std::chrono::year{2023} / 11 / 14} +
                      std::chrono::hours{22} + std::chrono::minutes{13} + std::chrono::seconds{20};
    struct Case {
        const char* name;
        Logo logo;
        const char* file;
        bool operatorRecord;
    };
    const Case cases[] = {
        {"group graphic", Made(LogoKind::kGroupGraphic, logo_files::Irregular()), "friends.ngg",
         false},
        {"operator logo, MCC 244 MNC 5", Made(LogoKind::kOperatorLogo, logo_files::Palm(), 244, 5),
         "telia.nol", true},
        {"operator logo, largest codes",
         Made(LogoKind::kOperatorLogo, logo_files::Sparse(), 0xFFFF, 255), "x.nol", true},
        {"bitmap, all black", Made(LogoKind::kBitmap, logo_files::Solid(true)), "hello.bmp", false},
        {"nothing loaded: all white", Made(LogoKind::kNone, logo_files::Solid(false)),
         "a name of thirty-one characters.ngg", false},
        {"name in Windows-1252", Made(LogoKind::kGroupGraphic, logo_files::Irregular()),
         "caf\xC3\xA9.ngg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> written = EncodeLogoDatabase(c.logo, c.file, when);
        const Logo read = Read(ReadLogo(LogoKind::kDatabase, written, "x.pdb"));
        EXPECT_EQ(read.kind, LogoKind::kDatabase);
        EXPECT_EQ(read.picture, c.logo.picture) << logo_files::ShowText(read.picture);
        EXPECT_EQ(read.HasNetwork(), c.operatorRecord);
        EXPECT_EQ(read.mcc, c.operatorRecord ? c.logo.mcc : 0);
        EXPECT_EQ(read.mnc, c.operatorRecord ? c.logo.mnc : 0);
        ASSERT_TRUE(read.database);
        EXPECT_EQ(read.database->name, DatabaseName(c.file));
        EXPECT_EQ(read.database->date, PalmSeconds(when));
        EXPECT_EQ(read.database->bytes, written);
        // Its picture and codes, written afresh as the logo they came from, give the same bytes.
        Logo again = read;
        again.database.reset();
        again.kind = c.logo.kind;
        EXPECT_EQ(EncodeLogoDatabase(again, c.file, when), written);
    }
}

// A logo read from a database is written back as it now stands: unedited, as the file's own
// bytes (whatever they hold that the writer would not write); edited, afresh with the
// database's name and creation date, its modification date the moment of writing.
TEST(DatabaseReaderTest, ADatabaseIsWrittenAsReadUntilItsLogoIsEdited) {
    constexpr std::uint32_t kMade = 3'782'844'800u;
    const auto now = std::chrono::sys_days{std::chrono::year{2024} / 5 / 17};
    const testing_support::ScopedTimeZone utc("UTC0");
    const std::uint32_t nowSeconds = PalmSeconds(now);
    Bytes file = logo_files::ExpectedDatabase("telia", logo_files::Palm(), true, 244, 91, kMade);
    file[pdb::header::kNameSize + 1] = 0x08;  // an attribute bit the writer never sets
    Picture edited = logo_files::Palm();
    edited.SetPixel(0, 0, !edited.IsBlack(0, 0));
    // The builder's database with its modification date set apart from its creation date.
    const auto fresh = [&](const Picture& picture, std::uint8_t mnc) {
        Bytes bytes = logo_files::ExpectedDatabase("telia", picture, true, 244, mnc, kMade);
        for (int i = 0; i < 4; ++i)
            bytes[pdb::header::kModificationDateOffset + i] =
                static_cast<std::uint8_t>(nowSeconds >> (24 - 8 * i));
        return bytes;
    };
    struct Case {
        const char* name;
        std::function<void(Logo&)> edit;
        Bytes expected;
    };
    const Case cases[] = {
        {"unedited: the file's bytes", [](Logo&) {}, file},
        {"a pixel turned and turned back: the file's bytes",
         [](Logo& logo) {
             logo.picture.SetPixel(5, 5, !logo.picture.IsBlack(5, 5));
             logo.picture.SetPixel(5, 5, !logo.picture.IsBlack(5, 5));
         },
         file},
        {"a pixel turned: written afresh", [&](Logo& logo) { logo.picture = edited; },
         fresh(edited, 91)},
        {"another network: written afresh", [](Logo& logo) { logo.mnc = 92; },
         fresh(logo_files::Palm(), 92)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Logo logo = Read(ReadLogo(LogoKind::kDatabase, file, "telia.pdb"));
        c.edit(logo);
        EXPECT_EQ(EncodeLogoDatabase(logo, "other name.pdb", now), c.expected);
    }
}

// A database's name may fill its 32-byte header field without a terminator; written afresh it
// keeps the first 30 characters, which the record's name field holds with its terminator.
TEST(DatabaseReaderTest, AnEditedDatabaseOfTheLongestNameKeepsWhatTheRecordHolds) {
    const testing_support::ScopedTimeZone utc("UTC0");
    Bytes file = logo_files::ExpectedDatabase("telia", logo_files::Palm(), false, 0, 0, 0);
    const std::string longest(pdb::header::kNameSize, 'n');
    std::copy(longest.begin(), longest.end(), file.begin());
    Logo logo = Read(ReadLogo(LogoKind::kDatabase, file, "n.pdb"));
    ASSERT_TRUE(logo.database);
    EXPECT_EQ(logo.database->name, longest);
    logo.picture.SetPixel(0, 0, !logo.picture.IsBlack(0, 0));
    const Bytes written = EncodeLogoDatabase(logo, "n.pdb", std::chrono::sys_days{});
    const Logo back = Read(ReadLogo(LogoKind::kDatabase, written, "n.pdb"));
    ASSERT_TRUE(back.database);
    EXPECT_EQ(back.database->name, std::string(30, 'n'));
    EXPECT_EQ(back.picture, logo.picture);
}

// A database made by a separate builder, not by the writer, reads as that builder meant it.
TEST(DatabaseReaderTest, ADatabaseBuiltIndependentlyGivesItsFields) {
    // The date goes in and comes out as a plain count of Palm seconds, so this test needs no fixed
    // time zone.
    const Bytes file =
        logo_files::ExpectedDatabase("telia", logo_files::Palm(), true, 244, 91, 3'782'844'800u);
    const Logo read = Read(ReadLogo(LogoKind::kDatabase, file, "telia.pdb"));
    EXPECT_EQ(read.picture, logo_files::Palm()) << logo_files::ShowText(read.picture);
    EXPECT_EQ(read.mcc, 244);
    EXPECT_EQ(read.mnc, 91);
    ASSERT_TRUE(read.database);
    EXPECT_EQ(read.database->name, "telia");
    EXPECT_EQ(read.database->date, 3'782'844'800u);
    EXPECT_TRUE(read.database->operatorRecord);
}

// Palm databases are big-endian, so the high byte goes first: 80 is stored as 00 50. Bits above
// the low sixteen are dropped, and the caller must keep at + 1 inside the buffer.
void Put16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}

// Writes the high half first, so a record offset of 70 becomes 00 00 00 46.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v >> 16);
    Put16(b, at + 2, v & 0xFFFF);
}

// A good database changed by `change`.
Bytes Changed(const std::function<void(Bytes&)>& change) {
    // Each call builds a fresh 278-byte database, an 86-byte header and a 192-byte record, so one
    // case's change can't leak into another.
    Bytes b = logo_files::ExpectedDatabase("logo", logo_files::Irregular(), false, 0, 0, 1);
    change(b);
    return b;
}

// Where the record starts when nothing lies before it: the 78-byte database header, then one
// 8-byte record entry.
constexpr std::size_t kRecord = 86;

TEST(DatabaseReaderTest, OtherDatabasesAreRefusedSayingWhatTheyAre) {
    struct Case {
        const char* name;
        Bytes file;
        Refusal why;
        const char* text;
    };
    // Each case spoils one aspect of a good database, so the refusal shows which check caught it.
    // Offsets 60 and 64 hold the type and creator, 76 the record count and 78 the record's offset.
    // The record runs to the end of the file, so one byte more makes it 193 bytes and one less
    // 191. The offset 0xFFFFFFFF needs 4294967295 + 192 = 4294967487 bytes, a sum that would wrap
    // to 191 in 32 bits.
    const Case cases[] = {
        {"another type and creator",
         Changed([](Bytes& b) { std::copy_n("DATAmemo", 8, b.begin() + 60); }),
         Refusal::kNotLogoDatabase,
         "Invalid file : other.pdb, type DATA creator memo: not a logo database. Needed : type "
         "Icon creator Sorv"},
        {"the right type, another creator",
         Changed([](Bytes& b) { std::copy_n("Sorw", 4, b.begin() + 64); }),
         Refusal::kNotLogoDatabase,
         "Invalid file : other.pdb, type Icon creator Sorw: not a logo database. Needed : type "
         "Icon creator Sorv"},
        {"control bytes in the type are escaped",
         Changed([](Bytes& b) { std::copy_n("\x1B[2J", 4, b.begin() + 60); }),
         Refusal::kNotLogoDatabase,
         "Invalid file : other.pdb, type \\x1B[2J creator Sorv: not a logo database. Needed : "
         "type Icon creator Sorv"},
        {"several records", Changed([](Bytes& b) { Put16(b, 76, 2); }), Refusal::kNotLogoDatabase,
         "Invalid file : other.pdb holds 2 records: not a logo database. Needed : 1 record"},
        {"no record", Changed([](Bytes& b) { Put16(b, 76, 0); }), Refusal::kNotLogoDatabase,
         "Invalid file : other.pdb holds 0 records: not a logo database. Needed : 1 record"},
        {"a record one byte longer", Changed([](Bytes& b) { b.push_back(0); }),
         Refusal::kNotLogoDatabase,
         "Invalid file : other.pdb has a 193-byte record: not a logo database. Needed : 192 "
         "bytes"},
        {"a record that starts inside the header", Changed([](Bytes& b) { Put32(b, 78, 70); }),
         Refusal::kNotLogoDatabase,
         "Invalid file : other.pdb puts its record at byte 70, inside its header. Needed : a "
         "record from byte 86 on"},
        {"a record offset beyond the file", Changed([](Bytes& b) { Put32(b, 78, 0xFFFFFFFF); }),
         Refusal::kTooShort, "Invalid file : other.pdb has 278 bytes. Needed : 4294967487 bytes"},
        {"a bitmap of 80 x 20", Changed([](Bytes& b) {
             // The bitmap header starts 36 bytes into the record with the width and height. Only
             // these fields change; the record keeps its 192 bytes, so the refusal comes from the
             // dimensions and not from the length.
             Put16(b, kRecord + 36, 80);
             Put16(b, kRecord + 38, 20);
         }),
         Refusal::kWrongSize,
         "Invalid file : other.pdb holds a 80 x 20 x 1 bitmap. Needed : 72 x 14 x 1"},
        {"a bitmap of two bits a pixel", Changed([](Bytes& b) { b[kRecord + 44] = 2; }),
         Refusal::kWrongSize,
         "Invalid file : other.pdb holds a 72 x 14 x 2 bitmap. Needed : 72 x 14 x 1"},
        {"rows of another length", Changed([](Bytes& b) { Put16(b, kRecord + 40, 9); }),
         Refusal::kBadHeader,
         "Invalid file : other.pdb has bitmap rows of 9 bytes. Needed : 10 bytes"},
        {"compressed bits", Changed([](Bytes& b) { Put16(b, kRecord + 42, 0x8000); }),
         Refusal::kBadHeader,
         "Invalid file : other.pdb holds a compressed bitmap. Needed : uncompressed rows"},
        {"cut inside the header", logo_files::Truncated(Changed([](Bytes&) {}), 60),
         Refusal::kTooShort, "Invalid file : other.pdb has 60 bytes. Needed : 278 bytes"},
        {"cut inside the record entry", logo_files::Truncated(Changed([](Bytes&) {}), 80),
         Refusal::kTooShort, "Invalid file : other.pdb has 80 bytes. Needed : 278 bytes"},
        {"cut inside the record", logo_files::Truncated(Changed([](Bytes&) {}), 277),
         Refusal::kNotLogoDatabase,
         "Invalid file : other.pdb has a 191-byte record: not a logo database. Needed : 192 "
         "bytes"},
        {"empty", Bytes{}, Refusal::kTooShort,
         "Invalid file : other.pdb has 0 bytes. Needed : 278 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = ReadLogo(LogoKind::kDatabase, c.file, "other.pdb");
        // Fatal, because std::get below would throw if the file had been accepted.
        ASSERT_TRUE(std::holds_alternative<LogoWarning>(result));
        EXPECT_EQ(std::get<LogoWarning>(result).why, c.why);
        // The whole message is compared, so a change of wording in the reader has to be made here
        // as well.
        EXPECT_EQ(std::get<LogoWarning>(result).text, c.text);
    }
}

// What the writer leaves open is not checked: a gap before the record, a different name in
// the record, a version 1 bitmap header, a set tenth byte of a row.
TEST(DatabaseReaderTest, FieldsTheLogoDoesNotDependOnAreNotChecked) {
    // The offset moves from 86 to 88 and two bytes are inserted to match, so the record is still
    // 192 bytes long. Changing just one of the two would alter its length and get the file
    // refused.
    Bytes gap = Changed([](Bytes& b) {
        Put32(b, 78, kRecord + 2);
        b.insert(b.begin() + kRecord, {0, 0});
    });
    Bytes loose = Changed([](Bytes& b) {
        b[kRecord + 5] = 'Z';        // record name
        b[kRecord + 45] = 1;         // bitmap version
        // Pixel rows begin 52 bytes into the record, after the 16-byte bitmap header. A row of 72
        // pixels fills 9 bytes and is padded to 10, so index 9 holds no pixel and must not show in
        // the picture.
        b[kRecord + 52 + 9] = 0xFF;  // the padding byte of the first row
    });
    // Both files must give the unchanged picture; a refusal would be reported by Read and then
    // show up again as a picture mismatch.
    for (const Bytes& file : {gap, loose}) {
        const Logo read = Read(ReadLogo(LogoKind::kDatabase, file, "logo.pdb"));
        EXPECT_EQ(read.picture, logo_files::Irregular()) << logo_files::ShowText(read.picture);
    }
}

}  // namespace
}  // namespace logo
