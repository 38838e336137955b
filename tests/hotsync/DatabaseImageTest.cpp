// Taking a database apart for the install: what is carried, and files that are refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "SessionRun.h"
#include "hotsync/SyncError.h"

namespace hotsync_test {

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record database of `count` entries at `offsets`, with `tail` bytes of data after them.
Bytes Database(std::vector<std::uint32_t> offsets, std::vector<std::uint8_t> attributes,
               std::size_t total, std::uint32_t appInfo = 0) {
    // Laid out whole, then cut to `total`: a file whose record list runs past its end.
    Bytes bytes(std::max<std::size_t>(total, 78 + 8 * offsets.size()), 0);
    // Only the four letters are copied; the zeros already in the 32-byte name field end the name.
    const char name[] = "memo";
    std::copy(name, name + 4, bytes.begin());
    bytes[34] = 0x00;
    bytes[35] = 0x03;  // version 3
    // The offset of the application info is stored big-endian at 52..55, and the default 0 stands
    // for a database without any. For 104 the four bytes are 0, 0, 0, 0x68.
    bytes[52] = static_cast<std::uint8_t>(appInfo >> 24);
    bytes[53] = static_cast<std::uint8_t>(appInfo >> 16);
    bytes[54] = static_cast<std::uint8_t>(appInfo >> 8);
    bytes[55] = static_cast<std::uint8_t>(appInfo);
    const char type[] = "DATAmemo";
    std::copy(type, type + 8, bytes.begin() + 60);
    // Only the low byte of the count at 76..77 is written, so the helper can describe at most 255
    // records.
    bytes[77] = static_cast<std::uint8_t>(offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::size_t at = 78 + 8 * i;
        bytes[at] = static_cast<std::uint8_t>(offsets[i] >> 24);
        bytes[at + 1] = static_cast<std::uint8_t>(offsets[i] >> 16);
        bytes[at + 2] = static_cast<std::uint8_t>(offsets[i] >> 8);
        bytes[at + 3] = static_cast<std::uint8_t>(offsets[i]);
        // `attributes` is read in step with `offsets` without a check, so a caller must pass at
        // least one byte for each offset.
        bytes[at + 4] = attributes[i];
        bytes[at + 7] = static_cast<std::uint8_t>(i + 1);  // uid
    }
    // Every byte behind the entries holds its own index, so a slice taken from the wrong place
    // compares unequal. With three entries this starts at 78 + 24 = 102.
    for (std::size_t i = 0; i < total; ++i) {
        if (i >= 78 + 8 * offsets.size())
            bytes[i] = static_cast<std::uint8_t>(i);
    }
    bytes.resize(total);
    return bytes;
}

TEST(DatabaseImage, CarriesRecordsAppInfoAndAttributes) {
    // AppInfo at 104..109, records at 110 (secret, category 3), 114 (deleted + archived), 120
    // (busy, dirty, category 2).
    const Bytes bytes = Database({110, 114, 120}, {0x13, 0x88, 0x62}, 130, 104);
    const hotsync::DatabaseImage image = hotsync::ReadDatabaseImage(bytes);
    EXPECT_EQ(image.name, "memo");
    EXPECT_EQ(image.version, 3);
    EXPECT_EQ(hotsync::FourCcText(image.type), "DATA");
    EXPECT_EQ(hotsync::FourCcText(image.creator), "memo");
    // The format stores no length for the application info: it runs to the first record, here from
    // 104 up to 110, six bytes.
    EXPECT_EQ(image.appInfo, Bytes(bytes.begin() + 104, bytes.begin() + 110));
    ASSERT_EQ(image.records.size(), 3u);
    // 0x13 splits into the flag 0x10 and the category 3 in the low four bits. In the deleted
    // record's 0x88 the low bits hold the archive flag 0x08, so its category is expected to be 0.
    EXPECT_EQ(image.records[0].attributes, 0x10);
    EXPECT_EQ(image.records[0].category, 3);
    EXPECT_EQ(image.records[0].data, Bytes(bytes.begin() + 110, bytes.begin() + 114));
    EXPECT_EQ(image.records[1].attributes, 0x88);  // deleted, archived
    EXPECT_EQ(image.records[1].category, 0);
    EXPECT_EQ(image.records[2].attributes, 0x40);  // dirty; busy is the handheld's own
    EXPECT_EQ(image.records[2].category, 2);
    // The last record has no successor to mark its end, so it runs to the end of the file: 130 -
    // 120 = 10 bytes.
    EXPECT_EQ(image.records[2].data.size(), 10u);
    EXPECT_EQ(image.records[2].uid, 3u);
}

TEST(DatabaseImage, LogoDatabaseCarriesItsOneRecord) {
    const hotsync::DatabaseImage image = LogoImage("telia.nol");
    EXPECT_EQ(image.name, "telia");
    EXPECT_EQ(hotsync::FourCcText(image.type), "Icon");
    EXPECT_EQ(hotsync::FourCcText(image.creator), "Sorv");
    ASSERT_EQ(image.records.size(), 1u);
    EXPECT_EQ(image.records[0].data.size(), 192u);
    EXPECT_TRUE(image.appInfo.empty());
}

TEST(DatabaseImage, RefusesBrokenFiles) {
    struct Broken {
        const char* name;
        Bytes bytes;
        const char* words;
    };
    // With one entry the list ends at 78 + 8 = 86, just where the record starts. The three copies
    // begin from this layout and each changes one property, so the refusal can be pinned to it.
    Bytes unnamed = Database({86}, {0}, 90);
    unnamed[0] = 0;
    Bytes endless = Database({86}, {0}, 90);
    // All 32 bytes of the name field are filled, which leaves no room for the terminating zero.
    std::fill(endless.begin(), endless.begin() + 32, 'x');
    Bytes resource = Database({86}, {0}, 90);
    resource[33] = 0x01;
    // A record has to start behind the entry list and end where the next one starts. Offsets 100
    // and 96 would make record 0 end before it begins, so record 0 is named; offset 80 lies inside
    // an entry list that ends at 86.
    const Broken cases[] = {
        {"ShorterThanHeader", Bytes(77, 0), "not a Palm database: shorter than its header"},
        {"NoName", unnamed, "not a Palm database: it has no name"},
        {"NameWithoutEnd", endless, "not a Palm database: its name has no end"},
        {"ResourceDatabase", resource, "not a Palm database: a resource database"},
        {"EntriesPastEnd", Database({86, 90}, {0, 0}, 90),
         "not a Palm database: its record list runs past its end"},
        {"RecordPastEnd", Database({200}, {0}, 100),
         "not a Palm database: record 0 lies outside it"},
        {"RecordsOutOfOrder", Database({100, 96}, {0, 0}, 110),
         "not a Palm database: record 0 lies outside it"},
        {"RecordInsideEntries", Database({80}, {0}, 100),
         "not a Palm database: record 0 lies outside it"},
        {"AppInfoPastEnd", Database({}, {}, 100, 300),
         "not a Palm database: its application info lies outside it"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            hotsync::ReadDatabaseImage(c.bytes);
            // Without this line a file that is read without complaint would pass the test
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const hotsync::DatabaseFormatError& error) {
            EXPECT_STREQ(error.what(), c.words);
        }
    }
}

}  // namespace

}  // namespace hotsync_test
