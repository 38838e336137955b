// What the options of show, convert and add change in a logo once it is read.
#pragma once

#include <optional>

#include "logo/FitPicture.h"
#include "network/NetworkCode.h"

namespace cli {

struct LogoOptions {
    // --network MCC-MNC: the logo becomes an operator logo of that network, whatever its file.
    std::optional<network::NetworkCode> network;
    // --threshold N|auto, --dither, --invert: how a picture is made black and white.
    logo::FitOptions fit;
};

}  // namespace cli
