// The texts of the warnings that refuse a logo file, all in the shape of the wrong-size
// warning: "Invalid file : what the file is. Needed : what a logo needs".
#pragma once

#include <cstdint>
#include <string_view>

#include "logo/ReadLogo.h"

namespace logo::warning {

// A picture of another size or depth than 72 x 14 x 1, with the values the reader checked.
LogoWarning WrongSize(std::int64_t width, std::int64_t height, std::int64_t bitCount);
LogoWarning TooShort(std::string_view fileName, std::size_t size, std::uint64_t needed);
// Any other header the reader cannot take: `what` says what the file holds, `needed` what it
// should.
LogoWarning BadHeader(std::string_view fileName, std::string_view what, std::string_view needed);
// The warning's text from its two halves, for a refusal of its own: "Invalid file : `what`.
// Needed : `needed`".
LogoWarning Invalid(Refusal why, std::string_view what, std::string_view needed);

}  // namespace logo::warning
