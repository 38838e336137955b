#pragma once

#include <cstdint>
#include <string>

namespace logo {

// The kind of a logo, as its file name's extension tells it (KindByExtension below); the
// extensions of every kind are listed in LogoFormats.cpp.
enum class LogoKind : std::uint8_t {
    kNone = 0,
    kGroupGraphic = 1,  // .ngg
    kOperatorLogo = 2,  // .nol
    kBitmap = 3,        // .bmp, 72 x 14 x 1
    kLogoManager = 4,   // .nlm, Nokia Logo Manager
    kOtaBitmap = 5,     // .otb, over-the-air bitmap of Smart Messaging
    kWapBitmap = 6,     // .wbmp, WAP bitmap
    kPicture = 7,       // .png, .gif, .jpg: any picture, fitted to 72 x 14
    kDatabase = 8,      // .pdb, a logo database as Brivelink writes it
};

// The reader that a file name selects by its extension (kNone when none does).
LogoKind KindByExtension(const std::string& fileName);

}  // namespace logo
