// The logo database's bytes: the layout is drawn in LogoLayout.h; this file fills it in field
// by field from the loaded logo, in memory.
#include "logo/LogoDatabase.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "logo/ByteWriter.h"
#include "logo/LogoLayout.h"
#include "platform/RunError.h"

namespace logo {

namespace {

namespace header = pdb::header;
namespace entry = pdb::entry;
namespace record = pdb::record;

inline constexpr unsigned kLargestMnc = 255;
// The longest database name written: the record's name field holds 30 characters and a zero.
inline constexpr std::size_t kLongestName = record::kNameSize - 1;

// The logo record's fields, before they are serialised.
struct LogoRecord {
    std::uint8_t operatorFlag = 0;
    std::uint16_t mcc = 0;
    std::uint8_t mnc = 0;
    std::string name;
    std::array<std::uint8_t, record::kBitsSize> bits{};
};

// Packs the picture: pixel (x, y) is bit 7 - x % 8 of byte x / 8 of row y; a set bit is black.
// The 72 pixels of a row fill its first nine bytes exactly; the tenth stays zero.
void PackBits(const Picture& picture, LogoRecord& out) {
    static_assert(Picture::kRowBytes < record::kRowBytes);
    for (int y = 0; y < kHeight; ++y)
        std::ranges::copy(picture.RowBits(y), out.bits.begin() + y * record::kRowBytes);
}

void PutHeader(ByteWriter& w, const std::string& name, std::uint32_t created,
               std::uint32_t modified) {
    w.putZeroPadded(name, header::kNameSize);
    w.putU16Be(0);         // attributes
    w.putU16Be(0);         // version
    w.putU32Be(created);   // creation date
    w.putU32Be(modified);  // modification date
    w.putU32Be(0);         // last backup date
    w.putU32Be(0);         // modification number
    w.putU32Be(0);         // application info ID
    w.putU32Be(0);         // sort info ID
    w.putFourCc(header::kType);
    w.putFourCc(header::kCreator);
    w.putU32Be(0);  // unique ID seed
    w.putU32Be(0);  // next record list ID
    w.putU16Be(header::kRecordCount);
}

void PutEntry(ByteWriter& w) {
    w.putU32Be(entry::kRecordOffset);
    w.putU8(0);     // record attributes
    w.putU24Be(0);  // unique ID
}

void PutRecord(ByteWriter& w, const LogoRecord& r) {
    w.putU8(r.operatorFlag);
    w.putU8(0);
    w.putU16Be(r.mcc);
    w.putU8(r.mnc);
    w.putZeroPadded(r.name, record::kNameSize);
    // Palm OS bitmap header, version 0: one bit a pixel, no compression, no other depth.
    w.putU16Be(record::kWidth);
    w.putU16Be(record::kHeight);
    w.putU16Be(record::kRowBytes);
    w.putU16Be(0);  // flags
    w.putU8(0);     // pixel size (0: one bit in version 0)
    w.putU8(0);     // version
    w.putU16Be(0);  // next-depth offset
    w.putZeros(4);  // reserved
    w.putBytes(r.bits);
}

// The writer must stand at `expected` behind each part; a slip in the layout stops here
// rather than producing a file the handheld misreads.
void CheckPosition(const ByteWriter& w, std::size_t expected) {
    if (w.position() != expected)
        throw platform::ProgramFault(platform::ProgramFault::What::kLogoDatabaseLayoutSlipped);
}

}  // namespace

std::vector<std::uint8_t> EncodeLogoDatabase(const Logo& logo, const std::string& logoFileName,
                                             std::chrono::system_clock::time_point now) {
    if (logo.IsDatabaseAsRead())
        return logo.database->bytes;
    LogoRecord r;
    // A database's own name and creation date stay with an edited picture; any other logo is
    // named after its file and made now. The name has at most 30 characters either way (a
    // database read may hold up to 32 in its header), so its terminator always fits.
    r.name =
        logo.database ? logo.database->name.substr(0, kLongestName) : DatabaseName(logoFileName);
    if (logo.HasNetwork()) {
        if (logo.mnc > kLargestMnc)
            throw platform::CodeRangeError("MNC", logo.mnc, kLargestMnc);
        r.operatorFlag = 1;
        r.mcc = logo.mcc;
        r.mnc = static_cast<std::uint8_t>(logo.mnc);
    }
    PackBits(logo.picture, r);
    const std::uint32_t modified = PalmSeconds(now);
    const std::uint32_t created = logo.database ? logo.database->date : modified;

    ByteWriter w;
    PutHeader(w, r.name, created, modified);
    CheckPosition(w, header::kSize);
    PutEntry(w);
    CheckPosition(w, entry::kRecordOffset);
    PutRecord(w, r);
    CheckPosition(w, pdb::kFileSize);
    return std::move(w).take();
}

}  // namespace logo
