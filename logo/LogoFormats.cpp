#include "logo/LogoFormats.h"

#include <array>

namespace logo {

namespace {

// The original three kinds first, then the Nokia formats of phone tools, pictures and the
// logo databases this program writes.
constexpr std::array kKinds{
    KindEntry{LogoKind::kGroupGraphic, ".ngg", "Group Graphic"},
    KindEntry{LogoKind::kOperatorLogo, ".nol", "Operator Logo"},
    KindEntry{LogoKind::kBitmap, ".bmp", "Bitmap 72x14x1"},
    KindEntry{LogoKind::kLogoManager, ".nlm", "Nokia Logo Manager"},
    KindEntry{LogoKind::kOtaBitmap, ".otb", "OTA Bitmap"},
    KindEntry{LogoKind::kWapBitmap, ".wbmp", "WAP Bitmap"},
    KindEntry{LogoKind::kPicture, ".png", "Pictures"},
    KindEntry{LogoKind::kPicture, ".gif", ""},
    KindEntry{LogoKind::kPicture, ".jpg", ""},
    KindEntry{LogoKind::kPicture, ".jpeg", ""},
    KindEntry{LogoKind::kDatabase, ".pdb", "Logo Database"},
};

// The window's designed entries, kept as they were drawn; the newer kinds follow them.
constexpr std::string_view kDesignedFilter =
    "Nokia Graphic (*.ngg;*.nol, *.bmp)|*.ngg;*.nol;*.bmp|Group Graphic (*.ngg)|*.ngg|"
    "Operator Logo (*.nol)|*.nol|Bitmap 72x14x1 (*.bmp)|*.bmp|All files (*.*)|*.*";
constexpr LogoKind kLastDesignedKind = LogoKind::kBitmap;
constexpr std::string_view kAllLogoFiles = "All logo files";

constexpr std::size_t kShortExtensionLength = 4;  // ".ngg"

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Pattern(const KindEntry& entry) {
    return "*" + std::string(entry.extension);
}

}  // namespace

std::span<const KindEntry> LogoKinds() {
    return kKinds;
}

std::string LogoFileFilter() {
    std::string filter(kDesignedFilter);
    std::string all;
    for (const KindEntry& entry : kKinds) {
        all += (all.empty() ? "" : ";") + Pattern(entry);
        if (entry.kind <= kLastDesignedKind || entry.description.empty())
            continue;
        std::string masks;
        for (const KindEntry& same : kKinds) {
            if (same.kind == entry.kind)
                masks += (masks.empty() ? "" : ";") + Pattern(same);
        }
        filter += "|" + std::string(entry.description) + " (" + masks + ")|" + masks;
    }
    filter += "|" + std::string(kAllLogoFiles) + " (" + all + ")|" + all;
    return filter;
}

std::string_view LongKindExtension(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    const std::string_view extension = fileName.substr(dot);
    for (const KindEntry& entry : kKinds) {
        if (entry.extension.size() <= kShortExtensionLength ||
            entry.extension.size() != extension.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < extension.size(); ++i)
            same = same && AsciiLower(extension[i]) == entry.extension[i];
        if (same)
            return fileName.substr(dot + 1);
    }
    return {};
}

}  // namespace logo
