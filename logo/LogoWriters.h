// The formats a logo is written in: the Palm logo database and the phone tools' files. One
// table gives each format's name (as `convert --to` takes it) and extension; EncodeLogoFile
// makes a file's bytes, which the caller writes.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logo/Logo.h"
#include "platform/ByteFile.h"

namespace logo {

enum class OutputFormat {
    kDatabase,
    kGroupGraphic,
    kOperatorLogo,
    kBitmap,
    kLogoManager,
    kOtaBitmap,
    kWapBitmap
};

struct OutputEntry {
    OutputFormat format;
    std::string_view name;  // "pdb", "ngg", ...: the --to value and the extension
    bool needsNetwork;      // an operator logo file, which carries MCC and MNC
};

// Every format, the database first.
std::span<const OutputEntry> OutputFormats();
// The format named `name` (lower case), if there is one.
std::optional<OutputEntry> OutputFormatNamed(std::string_view name);

// The name of the file written from `logoFileName` (no directory): the database's name rule
// for a database (DatabaseFileName), else the name with its extension replaced by the format's
// ("logo.nol" -> "logo.nlm"; a name without a dot gains one).
std::string OutputFileName(OutputFormat format, const std::string& logoFileName);

// The bytes of `logo` in `format`. An operator logo file needs an operator logo (kind
// kOperatorLogo, or a database's operator record, with its codes): otherwise it throws
// platform::ProgramFault, since callers check that first. The database's range errors
// (LogoDatabase.h) apply to the database; the other formats hold any picture.
std::vector<std::uint8_t> EncodeLogoFile(OutputFormat format, const Logo& logo,
                                         const std::string& logoFileName,
                                         std::chrono::system_clock::time_point now);

// Encodes `logo` in `format` (EncodeLogoFile, whose errors it throws before any file is made)
// and writes it to `path` complete or not at all: an existing file there keeps its bytes on
// any failure. `use` says whether the file must reach the disk before this returns (a file
// the user saves) or may follow at the system's pace (a batch of conversions, which would
// otherwise wait some fifty times as long as the writing takes).
void WriteLogoFile(const std::string& path, OutputFormat format, const Logo& logo,
                   const std::string& logoFileName, std::chrono::system_clock::time_point now,
                   platform::AtomicFileWriter::Use use);
// Writes a logo file's encoded bytes to `path` as WriteLogoFile does, for a caller that must do
// something between the encoding and the writing.
void WriteLogoBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                    platform::AtomicFileWriter::Use use);

}  // namespace logo
