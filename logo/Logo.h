// A loaded logo: what the reader makes of a file and the database writer packs.
#pragma once

#include <cstdint>

#include "logo/LogoKind.h"
#include "logo/Picture.h"

namespace logo {

struct Logo {
    LogoKind kind = LogoKind::kNone;  // kNone: nothing loaded, an all-white picture
    Picture picture;
    // An operator logo's network codes, the words as read; zero for the other kinds. The
    // writer refuses an MNC above 255.
    std::uint16_t mcc = 0;
    std::uint16_t mnc = 0;
};

}  // namespace logo
