#include "cli/LogoFile.h"

#include <variant>

#include "cli/CommandError.h"
#include "logo/LogoFormats.h"
#include "logo/LogoKind.h"
#include "logo/PictureEdit.h"
#include "logo/PixelFont.h"
#include "logo/ReadLogo.h"
#include "platform/PathSyntax.h"

namespace cli {

namespace {

// ".ngg, .nol, .bmp, ... or .wbmp"
std::string KnownExtensions() {
    const auto kinds = logo::LogoKinds();
    std::string text;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i != 0)
            text += i + 1 == kinds.size() ? " or " : ", ";
        text += kinds[i].extension;
    }
    return text;
}

}  // namespace

std::string LogoFileName(const std::string& path) {
    return platform::PathSyntax::Host().LastPart(path);
}

logo::Logo LoadLogo(const std::string& path, const LogoOptions& options) {
    const logo::LogoKind kind = logo::KindByExtension(LogoFileName(path));
    if (kind == logo::LogoKind::kNone) {
        throw CommandError("not a logo file (the name must end in " + KnownExtensions() + ")");
    }
    // --invert swaps black and white whatever the kind: here, once the logo is read (a
    // picture's after its fitting, which comes to the same), rather than in the fitting alone.
    logo::FitOptions fit = options.fit;
    fit.invert = false;
    logo::ReadResult result = logo::ReadLogoFile(kind, path, fit);
    if (const auto* warning = std::get_if<logo::LogoWarning>(&result))
        throw CommandError(warning->text);
    logo::Logo logo = std::get<logo::Logo>(std::move(result));
    // A database whose picture is changed is no longer queued as it was read: it is written
    // anew, with the record it had.
    const auto changed = [&logo](const logo::Picture& picture) {
        logo.picture = picture;
        if (logo.database) {
            logo.kind = logo.database->operatorRecord ? logo::LogoKind::kOperatorLogo
                                                      : logo::LogoKind::kGroupGraphic;
            logo.database.reset();
        }
    };
    if (options.fit.invert)
        changed(logo::Inverted(logo.picture));
    if (options.shift)
        changed(logo::Shifted(logo.picture, options.shift->x, options.shift->y, false));
    if (options.text)
        changed(logo::WithCentredText(logo.picture, *options.text, true));
    if (options.network) {
        // A database given a network is no longer queued as it was read: it is written anew.
        logo.database.reset();
        logo.kind = logo::LogoKind::kOperatorLogo;
        logo.mcc = static_cast<std::uint16_t>(options.network->mcc);
        logo.mnc = static_cast<std::uint16_t>(options.network->mnc);
    }
    return logo;
}

}  // namespace cli
