// Reading logo files: group graphics (.ngg), operator logos (.nol) and 72 x 14 x 1 bitmaps
// (.bmp). The reader keeps the raw bytes of the last file of each kind, which the database
// writer packs, and draws every loaded picture onto the preview.
//
// Data flow: logo file -> LogoReader (raw buffers + preview) -> LogoDatabase (.pdb bytes)
//            -> TUserData::InstallFile (HotSync install queue).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "logo/LogoKind.h"
#include "logo/Picture.h"
#include "platform/MessageBox.h"

namespace logo {

// The raw bytes of the last file read of each kind, zero at start. A short file overwrites
// only its own length, so the rest keeps the previous file's bytes.
struct LogoBuffers {
    std::array<std::uint8_t, 1024> groupGraphic{};  // 16..1023: 1008 pixel characters
    std::array<std::uint8_t, 1028> operatorLogo{};  // 6..7 MCC, 8..9 MNC, 20..1027 pixels
    std::array<std::uint8_t, 232> bitmap{};         // 18 width, 22 height, 28 bpp, 62.. rows
};

class LogoReader {
public:
    // The reader draws on `preview`, warns through `messages` and switches the "Add to Palm"
    // command through `enableAdd`.
    LogoReader(PreviewSurface& preview, platform::MessageBoxService& messages,
               std::function<void(bool)> enableAdd);

    void LoadNgg(const std::string& fileName);
    void LoadNol(const std::string& fileName);
    void LoadBmp(const std::string& fileName);

    // Runs the loader for `kind` (not kNone).
    void Load(LogoKind kind, const std::string& fileName);

    LogoKind Kind() const noexcept { return kind_; }
    const LogoBuffers& Buffers() const noexcept { return buffers_; }

private:
    void LoadText(const std::string& fileName, std::span<std::uint8_t> buffer,
                  std::size_t pixelsOffset, LogoKind kind);

    PreviewSurface& preview_;
    platform::MessageBoxService& messages_;
    std::function<void(bool)> enableAdd_;
    LogoKind kind_ = LogoKind::kNone;
    LogoBuffers buffers_;
};

// Draws 1008 pixel characters, row by row from the top: "1" is black, anything else white.
void ShowTextBits(std::span<const std::uint8_t, kPixelCount> characters, PreviewSurface& preview);

// Draws the 14 bottom-up bitmap rows of 12 bytes (168 bytes): a set bit is white.
void ShowBmpBits(std::span<const std::uint8_t, 168> rows, PreviewSurface& preview);

// The reader that a file name selects by its extension (kNone when none does).
LogoKind KindByExtension(const std::string& fileName);

}  // namespace logo
