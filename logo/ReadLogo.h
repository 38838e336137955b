// Reading a logo from its file's bytes: the picture, or the warning that refuses the file.
// Pure bytes in the middle; ReadLogoFile adds the file. What a load does in the window (the
// warning box, Add to Palm) is the form model's.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "logo/FitPicture.h"
#include "logo/Logo.h"
#include "logo/LogoKind.h"

namespace logo {

// Why a file gives no picture.
enum class Refusal {
    kWrongSize,        // a bitmap that is not 72 x 14 x 1
    kTooShort,         // the file ends before a whole logo of its kind
    kBadHeader,        // a bitmap header that does not hold together
    kBadPicture,       // a picture its decoder refuses: broken, cut short or too large
    kNotLogoDatabase,  // a Palm database of another type, creator or record
};

// The warning a refused file gives: its text (the box's text, the command line's error) and
// why. Shown with the caption kWarningCaption and a warning icon.
struct LogoWarning {
    Refusal why;
    std::string text;
};

inline constexpr char kWarningCaption[] = "Sorvane";

using ReadResult = std::variant<Logo, LogoWarning>;

// Reads the logo of `kind` (not kNone) from the bytes of a file. `fileName` names the file in
// the warnings. A group graphic takes 1024 bytes and an operator logo 1028 (further bytes are
// ignored); a bitmap takes its header, its colour table and its rows where the header puts
// them; a logo database takes the whole file (as far as pdb::kReadLimit) and keeps its bytes.
// A picture (kPicture) is decoded by the platform's decoder and fitted to 72 x 14 by `fit`.
ReadResult ReadLogo(LogoKind kind, std::span<const std::uint8_t> bytes, std::string_view fileName,
                    const FitOptions& fit = {});

// Opens `path` for reading, reads as many bytes as `kind` can use and reads the logo from
// them; the warnings name the file by its last component. Throws platform::FileOpenError when
// the file cannot be opened and platform::InOutError when it cannot be read.
ReadResult ReadLogoFile(LogoKind kind, const std::string& path, const FitOptions& fit = {});

}  // namespace logo
