// Reading a logo database (.pdb) back: a Palm database of type "Icon" and creator "Sorv" with
// one 192-byte logo record, laid out as in LogoLayout.h. Any other Palm database is refused,
// with what it is.
#include "logo/ReadDatabase.h"

#include <cstdio>
#include <string>
#include <utility>

#include "logo/LogoLayout.h"

namespace logo {

namespace {

namespace header = pdb::header;
namespace entry = pdb::entry;
namespace record = pdb::record;

// The warnings, in the shape of the other readers': "Invalid file : what the file is.
// Needed : what a logo database needs".
template <typename... Args>
LogoWarning Warn(Refusal why, const char* format, Args... args) {
    const int length = std::snprintf(nullptr, 0, format, args...);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return {why, std::move(text)};
}

LogoWarning TooShort(std::string_view fileName, std::size_t size, std::uint64_t needed) {
    return Warn(Refusal::kTooShort, "Invalid file : %.*s has %llu bytes. Needed : %llu bytes",
                int(fileName.size()), fileName.data(), static_cast<unsigned long long>(size),
                static_cast<unsigned long long>(needed));
}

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
    const std::string type = FourCcText(bytes, header::kTypeOffset);
    const std::string creator = FourCcText(bytes, header::kCreatorOffset);
    return Warn(Refusal::kNotLogoDatabase,
                "Invalid file : %.*s, type %s creator %s: not a logo database. Needed : type "
                "Icon creator Sorv",
                int(fileName.size()), fileName.data(), type.c_str(), creator.c_str());
}

// The file is read no further than pdb::kReadLimit bytes: a file that reaches it is larger
// than any logo database.
LogoWarning TooLong(std::string_view fileName) {
    return Warn(Refusal::kNotLogoDatabase,
                "Invalid file : %.*s has %llu bytes or more: not a logo database. Needed : %llu "
                "bytes",
                int(fileName.size()), fileName.data(),
                static_cast<unsigned long long>(pdb::kReadLimit),
                static_cast<unsigned long long>(pdb::kFileSize));
}

LogoWarning RecordCount(std::string_view fileName, unsigned count) {
    return Warn(Refusal::kNotLogoDatabase,
                "Invalid file : %.*s holds %u records: not a logo database. Needed : 1 record",
                int(fileName.size()), fileName.data(), count);
}

LogoWarning RecordInsideHeader(std::string_view fileName, std::uint32_t offset) {
    return Warn(Refusal::kNotLogoDatabase,
                "Invalid file : %.*s puts its record at byte %lu, inside its header. Needed : a "
                "record from byte %u on",
                int(fileName.size()), fileName.data(), static_cast<unsigned long>(offset),
                unsigned(entry::kRecordOffset));
}

LogoWarning RecordSize(std::string_view fileName, std::size_t size) {
    return Warn(Refusal::kNotLogoDatabase,
                "Invalid file : %.*s has a %llu-byte record: not a logo database. Needed : %u "
                "bytes",
                int(fileName.size()), fileName.data(), static_cast<unsigned long long>(size),
                unsigned(record::kSize));
}

LogoWarning OtherBitmap(std::string_view fileName, unsigned width, unsigned height,
                        unsigned depth) {
    return Warn(Refusal::kWrongSize,
                "Invalid file : %.*s holds a %u x %u x %u bitmap. Needed : 72 x 14 x 1",
                int(fileName.size()), fileName.data(), width, height, depth);
}

LogoWarning OtherRows(std::string_view fileName, unsigned rowBytes, bool compressed) {
    if (compressed) {
        return Warn(Refusal::kBadHeader,
                    "Invalid file : %.*s holds a compressed bitmap. Needed : uncompressed rows",
                    int(fileName.size()), fileName.data());
    }
    return Warn(Refusal::kBadHeader,
                "Invalid file : %.*s has bitmap rows of %u bytes. Needed : %u bytes",
                int(fileName.size()), fileName.data(), rowBytes, unsigned(record::kRowBytes));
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
        return TooShort(fileName, bytes.size(), pdb::kFileSize);
    if (bytes.size() >= pdb::kReadLimit)
        return TooLong(fileName);
    if (!HasFourCc(bytes, header::kTypeOffset, header::kType) ||
        !HasFourCc(bytes, header::kCreatorOffset, header::kCreator))
        return OtherDatabase(fileName, bytes);
    const unsigned count = WordBe(bytes, header::kRecordCountOffset);
    if (count != header::kRecordCount)
        return RecordCount(fileName, count);
    if (bytes.size() < entry::kRecordOffset)
        return TooShort(fileName, bytes.size(), pdb::kFileSize);

    // The one record runs from its offset to the end of the file.
    const std::uint32_t recordOffset = DWordBe(bytes, entry::kDataOffsetOffset);
    if (recordOffset < entry::kRecordOffset)
        return RecordInsideHeader(fileName, recordOffset);
    if (recordOffset >= bytes.size())
        return TooShort(fileName, bytes.size(), std::uint64_t{recordOffset} + record::kSize);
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
    logo.database = std::move(facts);
    return logo;
}

}  // namespace logo
