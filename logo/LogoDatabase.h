// The logo database: a one-record Palm database (.pdb) of type "Icon" and creator "Sorv",
// 278 bytes (laid out in LogoLayout.h), encoded in memory from the logo the reader loaded. Its
// bytes go to an install target (palmdesktop::AddToPalm), which writes its file where it waits,
// or to a file of `brivelink-cli convert` (logo::EncodeLogoFile).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "logo/Logo.h"

namespace logo {

// The database file name for a logo file name F (without directory): the first
// length(F) - 3 characters and "pdb" ("logo.ngg" -> "logo.pdb").
std::string DatabaseFileName(const std::string& logoFileName);

// The database name for a logo file name (UTF-8), as
// Windows-1252 bytes: the name
// without its 4-character extension, or its first 30 characters when it is longer than 34.
// Throws platform::RangeError for a name shorter than four characters.
std::string DatabaseName(const std::string& logoFileName);

// Seconds from 1904-01-01 00:00:00 to `now` in local time, rounded to the nearest second
// (halves to even). Throws platform::RangeError outside 0..4294967295.
std::uint32_t PalmSeconds(std::chrono::system_clock::time_point now);

// The 278 bytes of the database for `logo`: its picture, and for an operator logo its MCC and
// MNC. A logo read from a database keeps that database's name and creation date (its
// modification date becomes `now`), and one still as read (Logo::IsDatabaseAsRead) gives the
// database's own bytes, whatever they are. Throws platform::RangeError for an MNC
// above 255, a logo file name shorter than four characters or a date outside the 32-bit range.
std::vector<std::uint8_t> EncodeLogoDatabase(const Logo& logo, const std::string& logoFileName,
                                             std::chrono::system_clock::time_point now);

}  // namespace logo
