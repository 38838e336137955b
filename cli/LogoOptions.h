// What the options of show, convert, add and send change in a logo once it is read.
#pragma once

#include <optional>
#include <string>

#include "logo/FitPicture.h"
#include "logo/PictureEdit.h"
#include "network/NetworkCode.h"

namespace cli {

struct LogoOptions {
    // --network MCC-MNC: the logo becomes an operator logo of that network, whatever its file.
    std::optional<network::NetworkCode> network;
    // --threshold N|auto, --dither, --invert: how a picture is made black and white.
    logo::FitOptions fit;
    // --shift DX,DY: the picture moved DX right and DY down (negative: left and up); what
    // leaves it is lost and the uncovered edge is white.
    std::optional<logo::Point> shift;
    // --text TEXT: drawn in black in the middle of the picture, over it, after the rest.
    std::optional<std::string> text;
};

}  // namespace cli
