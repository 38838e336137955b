// Reading a logo database (.pdb), the kind of file the database writer makes, back into a
// logo: its picture, its network codes and its database name, date and bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "logo/ReadLogo.h"

namespace logo {

// The logo of a one-record Palm database of type "Icon" and creator "Sorv" whose record is a
// 192-byte logo record with a 72 x 14 x 1 bitmap; any other file gets a warning naming
// `fileName` and saying what the file is ("type DATA creator memo: not a logo database").
ReadResult ReadLogoDatabase(std::span<const std::uint8_t> bytes, std::string_view fileName);

}  // namespace logo
