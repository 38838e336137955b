#include "logo/LogoReader.h"

#include <utility>
#include <variant>

namespace logo {

LogoReader::LogoReader(PreviewSurface& preview, platform::MessageBoxService& messages,
                       std::function<void(bool)> enableAdd)
    : preview_(preview), messages_(messages), enableAdd_(std::move(enableAdd)) {}

void LogoReader::LoadNgg(const std::string& fileName) {
    Load(LogoKind::kGroupGraphic, fileName);
}

void LogoReader::LoadNol(const std::string& fileName) {
    Load(LogoKind::kOperatorLogo, fileName);
}

void LogoReader::LoadBmp(const std::string& fileName) {
    Load(LogoKind::kBitmap, fileName);
}

void LogoReader::Load(LogoKind kind, const std::string& fileName) {
    if (kind == LogoKind::kNone)
        return;  // a name that selects no reader changes nothing
    // Nothing of the previous file survives a load, whatever comes of it.
    loaded_ = Logo{};
    ReadResult result;
    try {
        result = ReadLogoFile(kind, fileName);
    } catch (...) {
        preview_.Clear();
        throw;
    }
    if (const auto* warning = std::get_if<LogoWarning>(&result)) {
        preview_.Clear();
        messages_.Show(warning->text, kWarningCaption, platform::mb::kIconWarning);
        SwitchAdd(false);
        return;
    }
    const Logo& logo = std::get<Logo>(result);
    logo.picture.DrawOn(preview_);
    loaded_ = logo;  // LogoKind takes the file's kind once the picture is drawn
    SwitchAdd(true);
}

void LogoReader::SwitchAdd(bool enabled) {
    if (enableAdd_)
        enableAdd_(enabled);
}

}  // namespace logo
