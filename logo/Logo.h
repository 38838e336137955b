// A loaded logo: what the reader makes of a file and the database writer packs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logo/LogoKind.h"
#include "logo/Picture.h"

namespace logo {

// What a logo database (.pdb) holds beside its picture.
struct DatabaseFacts {
    std::string name;             // the database name, Windows-1252 bytes as the handheld shows it
    std::uint32_t date = 0;       // its creation date: seconds since 1904-01-01, local time
    bool operatorRecord = false;  // the record carries an operator logo's network codes
    std::vector<std::uint8_t> bytes;  // the whole file, which Add to Palm queues as it is
};

struct Logo {
    LogoKind kind = LogoKind::kNone;  // kNone: nothing loaded, an all-white picture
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
};

}  // namespace logo
