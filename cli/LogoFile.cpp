#include "cli/LogoFile.h"

#include <filesystem>
#include <variant>

#include "cli/CommandError.h"
#include "logo/LogoKind.h"
#include "logo/ReadLogo.h"
#include "platform/FsPath.h"

namespace cli {

std::string LogoFileName(const std::string& path) {
    return platform::FromFsPath(platform::ToFsPath(path).filename());
}

logo::Logo LoadLogo(const std::string& path) {
    const logo::LogoKind kind = logo::KindByExtension(LogoFileName(path));
    if (kind == logo::LogoKind::kNone) {
        throw CommandError("not a logo file (the name must end in .ngg, .nol, .bmp or .pdb)");
    }
    logo::ReadResult result = logo::ReadLogoFile(kind, path);
    if (const auto* warning = std::get_if<logo::LogoWarning>(&result))
        throw CommandError(warning->text);
    return std::get<logo::Logo>(std::move(result));
}

}  // namespace cli
