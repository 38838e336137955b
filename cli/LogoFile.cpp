#include "cli/LogoFile.h"

#include <filesystem>

#include "cli/CommandError.h"
#include "platform/FsPath.h"

namespace cli {

std::string LogoFileName(const std::string& path) {
    return platform::FromFsPath(platform::ToFsPath(path).filename());
}

logo::LogoKind LoadLogo(logo::LogoReader& reader, MessageLog& messages, const std::string& path) {
    logo::LogoKind kind = logo::KindByExtension(LogoFileName(path));
    if (kind == logo::LogoKind::kNone) {
        throw CommandError("not a logo file (the name must end in .ngg, .nol or .bmp)");
    }
    reader.Load(kind, path);
    if (reader.Kind() == logo::LogoKind::kNone) {
        // The reader refused the picture and said why in its warning box.
        std::vector<std::string> texts = messages.Take();
        throw CommandError(texts.empty() ? "the picture was not loaded" : texts.back());
    }
    return kind;
}

}  // namespace cli
