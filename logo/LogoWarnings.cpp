#include "logo/LogoWarnings.h"

#include <string>

namespace logo::warning {

namespace {

constexpr std::string_view kInvalid = "Invalid file : ";
constexpr std::string_view kNeeded = ". Needed : ";

}  // namespace

LogoWarning Invalid(Refusal why, std::string_view what, std::string_view needed) {
    std::string text(kInvalid);
    text.append(what).append(kNeeded).append(needed);
    return {why, std::move(text)};
}

LogoWarning WrongSize(std::int64_t width, std::int64_t height, std::int64_t bitCount) {
    return Invalid(
        Refusal::kWrongSize,
        std::to_string(width) + " x " + std::to_string(height) + " x " + std::to_string(bitCount),
        "72 x 14 x 1");
}

LogoWarning TooShort(std::string_view fileName, std::size_t size, std::uint64_t needed) {
    return Invalid(Refusal::kTooShort,
                   std::string(fileName) + " has " + std::to_string(size) + " bytes",
                   std::to_string(needed) + " bytes");
}

LogoWarning BadHeader(std::string_view fileName, std::string_view what, std::string_view needed) {
    return Invalid(Refusal::kBadHeader, std::string(fileName) + " " + std::string(what), needed);
}

}  // namespace logo::warning
