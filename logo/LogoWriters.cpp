// The logo files written from a loaded logo, each laid out in LogoLayout.h or NokiaLayout.h.
#include "logo/LogoWriters.h"

#include <array>

#include "logo/ByteWriter.h"
#include "logo/LogoDatabase.h"
#include "logo/LogoLayout.h"
#include "logo/NokiaLayout.h"
#include "platform/RunError.h"

namespace logo {

namespace {

constexpr std::array kFormats{
    OutputEntry{OutputFormat::kDatabase, "pdb", false},
    OutputEntry{OutputFormat::kGroupGraphic, "ngg", false},
    OutputEntry{OutputFormat::kOperatorLogo, "nol", true},
    OutputEntry{OutputFormat::kBitmap, "bmp", false},
    OutputEntry{OutputFormat::kLogoManager, "nlm", false},
    OutputEntry{OutputFormat::kOtaBitmap, "otb", false},
    OutputEntry{OutputFormat::kWapBitmap, "wbmp", false},
};

constexpr std::uint8_t kWhiteCharacter = '0';

void PutCharacterFile(ByteWriter& w, const Logo& logo, bool operatorLogo) {
    namespace header = character_header;
    w.putFourCc(operatorLogo ? header::kOperatorLogoSignature : header::kGroupGraphicSignature);
    w.putU16Le(header::kOne);
    if (operatorLogo) {
        w.putU16Le(logo.mcc);
        w.putU16Le(logo.mnc);
    }
    w.putU16Le(kWidth);
    w.putU16Le(kHeight);
    w.putU16Le(header::kOne);
    w.putU16Le(1);  // bits per pixel
    w.putU16Le(0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            w.putU8(logo.picture.IsBlack(x, y) ? pixel_characters::kBlack : kWhiteCharacter);
}

// The rows of the picture, top row first, leftmost pixel in the top bit, `rowBytes` a row;
// a set bit is black when `setIsBlack`.
void PutPackedRows(ByteWriter& w, const Picture& picture, bool setIsBlack, int firstRow, int step,
                   std::size_t rowBytes) {
    for (int row = 0, y = firstRow; row < kHeight; ++row, y += step) {
        std::array<std::uint8_t, bmp::kRowBytes> bytes{};
        for (int x = 0; x < kWidth; ++x) {
            if (picture.IsBlack(x, y) == setIsBlack)
                bytes[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        w.putBytes(std::span(bytes).first(rowBytes));
    }
}

// The classic 230-byte bitmap: black as colour 0 and white as colour 1, rows bottom-up.
void PutBitmap(ByteWriter& w, const Picture& picture) {
    w.putU8('B');
    w.putU8('M');
    w.putU32Le(bmp::kClassicFileSize);
    w.putU32Le(0);  // reserved
    w.putU32Le(bmp::kClassicRowsOffset);
    w.putU32Le(bmp::kSmallestInfoSize);
    w.putU32Le(kWidth);
    w.putU32Le(kHeight);
    w.putU16Le(1);  // planes
    w.putU16Le(bmp::kRequiredBitCount);
    w.putU32Le(bmp::kNoCompression);
    w.putU32Le(bmp::kRowsSize);
    w.putU32Le(0);         // horizontal resolution: none given
    w.putU32Le(0);         // vertical resolution
    w.putU32Le(2);         // colours used
    w.putU32Le(0);         // colours important: all
    w.putU32Le(0x000000);  // colour 0 black
    w.putU32Le(0xFFFFFF);  // colour 1 white
    PutPackedRows(w, picture, false, kHeight - 1, -1, bmp::kRowBytes);
}

void PutLogoManager(ByteWriter& w, const Logo& logo) {
    w.putFourCc(nlm::kSignature);
    w.putU8(nlm::kVersion);
    w.putU8(logo.HasNetwork() ? nlm::kOperatorType : nlm::kCallerGroupType);
    w.putU8(0);  // no further frames
    w.putU8(kWidth);
    w.putU8(kHeight);
    w.putU8(nlm::kDepth);
    PutPackedRows(w, logo.picture, true, 0, 1, packed::kRowBytes);
}

void PutOtaBitmap(ByteWriter& w, const Picture& picture) {
    w.putU8(0);  // info field: one-byte sizes
    w.putU8(kWidth);
    w.putU8(kHeight);
    w.putU8(otb::kDepth);
    PutPackedRows(w, picture, true, 0, 1, packed::kRowBytes);
}

void PutWapBitmap(ByteWriter& w, const Picture& picture) {
    static_assert(kWidth <= wbmp::kValueBits && kHeight <= wbmp::kValueBits);
    w.putU8(static_cast<std::uint8_t>(wbmp::kType));
    w.putU8(wbmp::kFixedHeader);
    w.putU8(kWidth);  // each fits one byte of a multi-byte integer
    w.putU8(kHeight);
    PutPackedRows(w, picture, false, 0, 1, packed::kRowBytes);
}

std::size_t FileSize(OutputFormat format) {
    switch (format) {
        case OutputFormat::kDatabase:
            return pdb::kFileSize;
        case OutputFormat::kGroupGraphic:
            return ngg::kFileSize;
        case OutputFormat::kOperatorLogo:
            return nol::kFileSize;
        case OutputFormat::kBitmap:
            return bmp::kClassicFileSize;
        case OutputFormat::kLogoManager:
            return nlm::kFileSize;
        case OutputFormat::kOtaBitmap:
            return otb::kFileSize;
        case OutputFormat::kWapBitmap:
            return wbmp::kFileSize;
    }
    throw platform::ProgramFault(platform::ProgramFault::What::kUnknownLogoFormat);
}

}  // namespace

std::span<const OutputEntry> OutputFormats() {
    return kFormats;
}

std::optional<OutputEntry> OutputFormatNamed(std::string_view name) {
    for (const OutputEntry& entry : kFormats) {
        if (entry.name == name)
            return entry;
    }
    return std::nullopt;
}

std::string OutputFileName(OutputFormat format, const std::string& logoFileName) {
    if (format == OutputFormat::kDatabase)
        return DatabaseFileName(logoFileName);
    std::string_view name;
    for (const OutputEntry& entry : kFormats) {
        if (entry.format == format)
            name = entry.name;
    }
    const std::size_t dot = logoFileName.rfind('.');
    return logoFileName.substr(0, dot) + "." + std::string(name);
}

std::vector<std::uint8_t> EncodeLogoFile(OutputFormat format, const Logo& logo,
                                         const std::string& logoFileName,
                                         std::chrono::system_clock::time_point now) {
    ByteWriter w;
    switch (format) {
        case OutputFormat::kDatabase:
            return EncodeLogoDatabase(logo, logoFileName, now);
        case OutputFormat::kGroupGraphic:
            PutCharacterFile(w, logo, false);
            break;
        case OutputFormat::kOperatorLogo:
            if (!logo.HasNetwork())
                throw platform::ProgramFault(
                    platform::ProgramFault::What::kOperatorLogoWithoutNetwork);
            PutCharacterFile(w, logo, true);
            break;
        case OutputFormat::kBitmap:
            PutBitmap(w, logo.picture);
            break;
        case OutputFormat::kLogoManager:
            PutLogoManager(w, logo);
            break;
        case OutputFormat::kOtaBitmap:
            PutOtaBitmap(w, logo.picture);
            break;
        case OutputFormat::kWapBitmap:
            PutWapBitmap(w, logo.picture);
            break;
    }
    if (w.position() != FileSize(format))
        throw platform::ProgramFault(platform::ProgramFault::What::kLogoFileLayoutSlipped);
    return std::move(w).take();
}

void WriteLogoFile(const std::string& path, OutputFormat format, const Logo& logo,
                   const std::string& logoFileName, std::chrono::system_clock::time_point now,
                   platform::AtomicFileWriter::Use use) {
    WriteLogoBytes(path, EncodeLogoFile(format, logo, logoFileName, now), use);
}

void WriteLogoBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                    platform::AtomicFileWriter::Use use) {
    platform::AtomicFileWriter writer(path, use);
    writer.Write(bytes);
    writer.Commit();
}

}  // namespace logo
