/*
 * Turns the bytes of a Palm record database into a DatabaseImage and converts four-character codes
 * to and from their 32-bit values. Reading goes from the fixed header to the record list, then to
 * the application info and the records, and each stage checks the bounds that the next one relies
 * on. Anything malformed throws DatabaseFormatError, so a caller gets a complete image or none.
 * The image owns copies of all its data, and no state is kept between calls.
 */
#include "hotsync/DatabaseImage.h"

#include "hotsync/SyncError.h"

namespace hotsync {

namespace {

namespace layout {
// Offsets count from the start of the file, and numbers are big-endian. The name field includes
// its terminator, so a name has at most 31 bytes.
inline constexpr std::size_t kNameSize = 32;
inline constexpr std::size_t kAttributesOffset = 32;
inline constexpr std::size_t kVersionOffset = 34;
inline constexpr std::size_t kAppInfoOffset = 52;
inline constexpr std::size_t kSortInfoOffset = 56;
inline constexpr std::size_t kTypeOffset = 60;
inline constexpr std::size_t kCreatorOffset = 64;
inline constexpr std::size_t kCountOffset = 76;
inline constexpr std::size_t kHeaderSize = 78;
inline constexpr std::size_t kEntrySize = 8;
inline constexpr std::uint16_t kResourceDatabase = 0x0001;
// The entry's attribute byte.
inline constexpr std::uint8_t kDeleted = 0x80;
inline constexpr std::uint8_t kBusy = 0x20;
inline constexpr std::uint8_t kFlagsKept = 0x80 | 0x40 | 0x10;  // deleted, dirty, secret
// The same bit as kDlpArchived, but on the other side: this one is read from the file's entry,
// that one is set in the record handed on.
inline constexpr std::uint8_t kArchivedWhenDeleted = 0x08;
inline constexpr std::uint8_t kDlpArchived = 0x08;
// Overlaps the archive bit 0x08, so the deleted bit has to be tested before the low nibble can be
// understood.
inline constexpr std::uint8_t kCategoryMask = 0x0F;
}  // namespace layout

using FormatError = DatabaseFormatError;

// Checks no bounds: the caller must know that four bytes follow. The casts come before the shifts
// because a byte of 0x80 or more, shifted by 24 as an int, would not fit.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
           std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

}  // namespace

DatabaseImage ReadDatabaseImage(std::span<const std::uint8_t> bytes) {
    using namespace layout;
    // Covers every read at a fixed offset below.
    if (bytes.size() < kHeaderSize)
        throw FormatError("shorter than its header");
    DatabaseImage image;
    std::size_t nameEnd = 0;
    while (nameEnd < kNameSize && bytes[nameEnd] != 0)
        ++nameEnd;
    if (nameEnd == kNameSize)
        throw FormatError("its name has no end");
    if (nameEnd == 0)
        throw FormatError("it has no name");
    image.name.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nameEnd));
    image.attributes = U16(bytes, kAttributesOffset);
    // Resource databases have list entries of another size, so they are refused before the list is
    // read.
    if ((image.attributes & kResourceDatabase) != 0)
        throw FormatError("a resource database");
    image.version = U16(bytes, kVersionOffset);
    image.type = U32(bytes, kTypeOffset);
    image.creator = U32(bytes, kCreatorOffset);
    const std::size_t count = U16(bytes, kCountOffset);
    // The count has 16 bits, so the largest end is 78 + 65535 * 8 = 524358 and cannot overflow.
    const std::size_t entriesEnd = kHeaderSize + count * kEntrySize;
    if (entriesEnd > bytes.size())
        throw FormatError("its record list runs past its end");

    // Gathered first because a record stores no length: it ends where the next one starts.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < count; ++i)
        starts.push_back(U32(bytes, kHeaderSize + i * kEntrySize));
    const std::size_t appInfo = U32(bytes, kAppInfoOffset);
    const std::size_t sortInfo = U32(bytes, kSortInfoOffset);
    const std::size_t firstRecord = count > 0 ? starts.front() : bytes.size();
    if (appInfo != 0) {
        // The block has no length either. It ends at the sort info if that lies behind it, else at
        // the first record, or at the end of the file without records. Info at 100, no sort info
        // and a first record at 140 give 40 bytes. The sort info serves only as this boundary and
        // is not kept.
        const std::size_t end = sortInfo > appInfo ? sortInfo : firstRecord;
        if (appInfo < entriesEnd || end < appInfo || end > bytes.size())
            throw FormatError("its application info lies outside it");
        image.appInfo.assign(bytes.begin() + static_cast<std::ptrdiff_t>(appInfo),
                             bytes.begin() + static_cast<std::ptrdiff_t>(end));
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t start = starts[i];
        const std::size_t end = i + 1 < count ? starts[i + 1] : bytes.size();
        // Starts must not descend or point into the header or list. Equal starts are allowed and
        // give an empty record. Two records at 94 and 100 in a file of 130 bytes have 6 and 30
        // bytes.
        if (start < entriesEnd || end < start || end > bytes.size())
            throw FormatError("record " + std::to_string(i) + " lies outside it");
        const std::size_t entry = kHeaderSize + i * kEntrySize;
        const std::uint8_t attributes = bytes[entry + 4];
        DatabaseRecord record;
        record.uid = std::uint32_t(bytes[entry + 5]) << 16 | std::uint32_t(bytes[entry + 6]) << 8 |
                     bytes[entry + 7];
        // Busy is the handheld's own business; a deleted record's low nibble is its archive
        // bit, not a category.
        record.attributes = attributes & kFlagsKept & static_cast<std::uint8_t>(~kBusy);
        // An entry byte of 0x45 gives attributes 0x40 and category 5; 0x88 gives 0x88, deleted and
        // archived, and leaves the category at its default.
        if ((attributes & kDeleted) != 0) {
            if ((attributes & kArchivedWhenDeleted) != 0)
                record.attributes |= kDlpArchived;
        } else {
            record.category = attributes & kCategoryMask;
        }
        record.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                           bytes.begin() + static_cast<std::ptrdiff_t>(end));
        image.records.push_back(std::move(record));
    }
    return image;
}

// For showing only: bytes outside printable ASCII become '?', so different codes can give the same
// text. The result has four characters in every case.
std::string FourCcText(std::uint32_t value) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((value >> shift) & 0xFF);
        text += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return text;
}

// The array type admits only literals of four characters plus the NUL; another length does not
// compile. Going through an unsigned byte keeps characters from 0x80 up from spreading their sign
// over the higher bytes. "DATA" gives 0x44415441.
std::uint32_t FourCcValue(const char (&text)[5]) {
    return std::uint32_t(static_cast<std::uint8_t>(text[0])) << 24 |
           std::uint32_t(static_cast<std::uint8_t>(text[1])) << 16 |
           std::uint32_t(static_cast<std::uint8_t>(text[2])) << 8 |
           static_cast<std::uint8_t>(text[3]);
}

}  // namespace hotsync
