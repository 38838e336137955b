// The window's logo loaders: group graphics (.ngg), operator logos (.nol), 72 x 14 x 1
// bitmaps (.bmp), the Nokia files (.nlm, .otb, .wbmp) and pictures, fitted to 72 x 14 (the
// kinds are listed in LogoFormats.cpp). Each load reads the file afresh (ReadLogoFile), draws
// the picture on the preview and keeps it, with its kind and network codes, for the database
// writer; a refused file gives its warning box and leaves nothing loaded.
//
// Data flow: logo file -> ReadLogoFile (Logo: kind, picture, codes) -> preview and
//            LogoDatabase (.pdb bytes) -> TUserData::InstallFile (HotSync install queue).
#pragma once

#include <functional>
#include <string>

#include "logo/Logo.h"
#include "logo/LogoKind.h"
#include "logo/Picture.h"
#include "logo/ReadLogo.h"
#include "platform/MessageBox.h"

namespace logo {

class LogoReader {
public:
    // The reader draws on `preview`, warns through `messages` and switches the "Add to Palm"
    // command through `enableAdd` (which may be empty).
    LogoReader(PreviewSurface& preview, platform::MessageBoxService& messages,
               std::function<void(bool)> enableAdd);

    // Each sets LogoKind to 0 and reads the file. A logo is drawn, kept, and switches "Add to
    // Palm" on; LogoKind is its kind once drawn. A refused file clears the preview, shows its
    // warning and switches "Add to Palm" off. A file that cannot be opened or read clears the
    // preview and throws the platform's error (the button keeps its state).
    void LoadNgg(const std::string& fileName);
    void LoadNol(const std::string& fileName);
    void LoadBmp(const std::string& fileName);

    // Runs the loader for `kind`; kNone changes nothing.
    void Load(LogoKind kind, const std::string& fileName);

    LogoKind Kind() const noexcept { return loaded_.kind; }
    // The logo loaded last; kind kNone and all white when there is none.
    const Logo& Loaded() const noexcept { return loaded_; }

private:
    void SwitchAdd(bool enabled);

    PreviewSurface& preview_;
    platform::MessageBoxService& messages_;
    std::function<void(bool)> enableAdd_;
    Logo loaded_;
};

// The reader that a file name selects by its extension (kNone when none does).
LogoKind KindByExtension(const std::string& fileName);

}  // namespace logo
