#include "platform/WindowsFileNames.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {

namespace {

constexpr char kReplacement = '_';
constexpr std::string_view kForbidden = "*\"<>|\\?/:";
constexpr std::string_view kDroppedAtEnd = ". ";
constexpr unsigned char kFirstPrintable = 0x20;
// Reserved whatever follows them after a dot; three letters, or three and a digit 1 to 9.
constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
constexpr std::array<std::string_view, 2> kNumberedDevices = {"COM", "LPT"};

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Whether the name's stem (up to its first dot, trailing spaces dropped as Windows drops them)
// is a device name.
bool IsDeviceName(std::string_view stem) {
    for (std::string_view device : kDevices) {
        if (SameLetters(stem, device))
            return true;
    }
    if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9') {
        for (std::string_view device : kNumberedDevices) {
            if (SameLetters(stem.substr(0, 3), device))
                return true;
        }
    }
    return false;
}

}  // namespace

std::string WindowsOpenableName(std::string_view name) {
    std::string openable(name);
    for (char& c : openable) {
        if (static_cast<unsigned char>(c) < kFirstPrintable ||
            kForbidden.find(c) != std::string_view::npos) {
            c = kReplacement;
        }
    }
    for (auto c = openable.rbegin();
         c != openable.rend() && kDroppedAtEnd.find(*c) != std::string_view::npos; ++c) {
        *c = kReplacement;
    }
    std::string_view stem = std::string_view(openable).substr(0, openable.find('.'));
    stem = stem.substr(0, stem.find_last_not_of(' ') + 1);
    if (!stem.empty() && IsDeviceName(stem))
        openable[stem.size() - 1] = kReplacement;
    return openable;
}

}  // namespace platform
