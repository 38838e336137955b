// A logo: its picture as it now stands, and where it came from (the kind of file it was read
// from, an operator logo's network, a logo database's own facts). What is queued, sent or saved
// is always the picture as it stands; a logo read from a database and left as it was read is
// queued as the database's own bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logo/LogoKind.h"
#include "logo/Picture.h"

namespace logo {

// What a logo database (.pdb) holds beside its picture, and the logo as it was read from it.
struct DatabaseFacts {
    std::string name;             // the database name, Windows-1252 bytes as the handheld shows it
    std::uint32_t date = 0;       // its creation date: seconds since 1904-01-01, local time
    bool operatorRecord = false;  // the record carries an operator logo's network codes
    std::vector<std::uint8_t> bytes;  // the whole file, queued as it is while the logo is unedited
    Picture picture;                  // the record's picture as read
    std::uint16_t mcc = 0;            // the operator record's codes as read (zero for none)
    std::uint16_t mnc = 0;
};

struct Logo {
    // The file it was read from; kNone for a logo drawn here from no file (an all-white picture
    // to start with). Whether anything is loaded at all is the holder's business
    // (std::optional<Logo>), not a kind.
    LogoKind kind = LogoKind::kNone;
    Picture picture;
    // An operator logo's network codes, the words as read (a database's operator record gives
    // an MNC of one byte); zero for the other kinds. The
    // writer refuses an MNC above 255.
    std::uint16_t mcc = 0;
    std::uint16_t mnc = 0;
    // Set for kind kDatabase only.
    std::optional<DatabaseFacts> database;

    // True when mcc and mnc name a network: an operator logo, or a database's operator record.
    bool HasNetwork() const {
        return kind == LogoKind::kOperatorLogo || (database && database->operatorRecord);
    }

    // True for a logo read from a database that still is what the database held: its picture
    // and its network codes as read. Such a logo is queued as the database's bytes.
    bool IsDatabaseAsRead() const {
        return database && picture == database->picture && mcc == database->mcc &&
               mnc == database->mnc;
    }
};

}  // namespace logo
