// Reading a logo database (.pdb) back: a Palm database of type "Icon" and creator "Sorv" with
// one 192-byte logo record, laid out as in LogoLayout.h. Any other Palm database is refused,
// with what it is.
#include "logo/ReadDatabase.h"

#include <cstdio>
#include <string>
#include <utility>

#include "logo/LogoLayout.h"
#include "logo/LogoWarnings.h"

namespace logo {

namespace {

namespace header = pdb::header;
namespace entry = pdb::entry;
namespace record = pdb::record;

using warning::Invalid;

// Four type or creator bytes as text: printable ASCII as it is, every other byte as \xNN, so
// that a hostile file cannot put control characters into a message.
std::string FourCcText(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::string text;
    for (std::size_t i = offset; i < offset + 4; ++i) {
        const std::uint8_t c = bytes[i];
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    return text;
}

bool HasFourCc(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view code) {
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (bytes[offset + i] != static_cast<std::uint8_t>(code[i]))
            return false;
    }
    return true;
}

LogoWarning OtherDatabase(std::string_view fileName, std::span<const std::uint8_t> bytes) {
    return Invalid(Refusal::kNotLogoDatabase,
                   std::string(fileName) + ", type " + FourCcText(bytes, header::kTypeOffset) +
                       " creator " + FourCcText(bytes, header::kCreatorOffset) +
                       ": not a logo database",
                   "type Icon creator Sorv");
}

// The file is read no further than pdb::kReadLimit bytes: a file that reaches it is larger
// than any logo database.
LogoWarning TooLong(std::string_view fileName) {
    return Invalid(Refusal::kNotLogoDatabase,
                   std::string(fileName) + " has " + std::to_string(pdb::kReadLimit) +
                       " bytes or more: not a logo database",
                   std::to_string(pdb::kFileSize) + " bytes");
}

LogoWarning RecordCount(std::string_view fileName, unsigned count) {
    return Invalid(
        Refusal::kNotLogoDatabase,
        std::string(fileName) + " holds " + std::to_string(count) + " records: not a logo database",
        "1 record");
}

LogoWarning RecordInsideHeader(std::string_view fileName, std::uint32_t offset) {
    return Invalid(Refusal::kNotLogoDatabase,
                   std::string(fileName) + " puts its record at byte " + std::to_string(offset) +
                       ", inside its header",
                   "a record from byte " + std::to_string(entry::kRecordOffset) + " on");
}

LogoWarning RecordSize(std::string_view fileName, std::size_t size) {
    return Invalid(Refusal::kNotLogoDatabase,
                   std::string(fileName) + " has a " + std::to_string(size) +
                       "-byte record: not a logo database",
                   std::to_string(record::kSize) + " bytes");
}

LogoWarning OtherBitmap(std::string_view fileName, unsigned width, unsigned height,
                        unsigned depth) {
    return Invalid(Refusal::kWrongSize,
                   std::string(fileName) + " holds a " + std::to_string(width) + " x " +
                       std::to_string(height) + " x " + std::to_string(depth) + " bitmap",
                   "72 x 14 x 1");
}

LogoWarning OtherRows(std::string_view fileName, unsigned rowBytes, bool compressed) {
    if (compressed)
        return warning::BadHeader(fileName, "holds a compressed bitmap", "uncompressed rows");
    return warning::BadHeader(fileName, "has bitmap rows of " + std::to_string(rowBytes) + " bytes",
                              std::to_string(record::kRowBytes) + " bytes");
}

// The header's name field up to its terminator (all 32 bytes when it has none).
std::string HeaderName(std::span<const std::uint8_t> bytes) {
    std::string name;
    for (std::size_t i = 0; i < header::kNameSize && bytes[i] != 0; ++i)
        name += static_cast<char>(bytes[i]);
    return name;
}

}  // namespace

// One check per thing a Palm database can get wrong, in the order a reader meets them.
ReadResult ReadLogoDatabase(std::span<const std::uint8_t> bytes, std::string_view fileName) {
    if (bytes.size() < header::kSize)
        return warning::TooShort(fileName, bytes.size(), pdb::kFileSize);
    if (bytes.size() >= pdb::kReadLimit)
        return TooLong(fileName);
    if (!HasFourCc(bytes, header::kTypeOffset, header::kType) ||
        !HasFourCc(bytes, header::kCreatorOffset, header::kCreator))
        return OtherDatabase(fileName, bytes);
    const unsigned count = WordBe(bytes, header::kRecordCountOffset);
    if (count != header::kRecordCount)
        return RecordCount(fileName, count);
    if (bytes.size() < entry::kRecordOffset)
        return warning::TooShort(fileName, bytes.size(), pdb::kFileSize);

    // The one record runs from its offset to the end of the file.
    const std::uint32_t recordOffset = DWordBe(bytes, entry::kDataOffsetOffset);
    if (recordOffset < entry::kRecordOffset)
        return RecordInsideHeader(fileName, recordOffset);
    if (recordOffset >= bytes.size())
        return warning::TooShort(fileName, bytes.size(),
                                 std::uint64_t{recordOffset} + record::kSize);
    const auto logoRecord = bytes.subspan(recordOffset);
    if (logoRecord.size() != record::kSize)
        return RecordSize(fileName, logoRecord.size());

    const unsigned width = WordBe(logoRecord, record::kWidthOffset);
    const unsigned height = WordBe(logoRecord, record::kHeightOffset);
    const unsigned pixelSize = logoRecord[record::kPixelSizeOffset];
    const unsigned depth = pixelSize == 0 ? 1 : pixelSize;  // version 0 leaves it 0 for one bit
    if (width != record::kWidth || height != record::kHeight || depth != 1)
        return OtherBitmap(fileName, width, height, depth);
    const unsigned rowBytes = WordBe(logoRecord, record::kRowBytesOffset);
    const bool compressed =
        (WordBe(logoRecord, record::kFlagsOffset) & record::kCompressedFlag) != 0;
    if (rowBytes != record::kRowBytes || compressed)
        return OtherRows(fileName, rowBytes, compressed);

    Logo logo;
    logo.kind = LogoKind::kDatabase;
    const auto bits = logoRecord.subspan(record::kBitsOffset, record::kBitsSize);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool set = (bits[y * record::kRowBytes + x / 8] >> (7 - x % 8)) & 1;
            logo.picture.SetPixel(x, y, set);
        }
    }
    DatabaseFacts facts;
    facts.name = HeaderName(bytes);
    facts.date = DWordBe(bytes, header::kCreationDateOffset);
    facts.operatorRecord = logoRecord[record::kOperatorFlagOffset] != 0;
    facts.bytes.assign(bytes.begin(), bytes.end());
    if (facts.operatorRecord) {
        logo.mcc = static_cast<std::uint16_t>(WordBe(logoRecord, record::kMccOffset));
        logo.mnc = logoRecord[record::kMncOffset];
    }
    facts.picture = logo.picture;
    facts.mcc = logo.mcc;
    facts.mnc = logo.mnc;
    logo.database = std::move(facts);
    return logo;
}

}  // namespace logo
