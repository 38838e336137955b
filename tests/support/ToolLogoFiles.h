// Logo files made by other programs (netpbm, ImageMagick, gammu) from one picture, with what
// each must give: the picture, or the warning that refuses it. The reader's tests and the
// command line's tests both run this table. Each file is made at run time in a folder that
// holds "palm.pbm", the picture as a PBM; a row whose tool is missing is skipped
// (scripts/install-deps installs them). Two rows no common tool writes (a top-down bitmap, a
// colour table listing white first) are built in code.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/LogoFiles.h"

namespace logo_files {

struct ToolFile {
    const char* name;          // the row's name: tool and kind
    const char* file;          // the file made, in the folder
    const char* tool;          // the program it needs ("" for none)
    std::string command = {};  // a shell command run in the folder; empty: `bytes` is the file
    Bytes bytes = {};
    // What the file gives: the picture of palm.pbm (with an operator logo's codes), or this
    // warning.
    std::optional<std::string> warning = std::nullopt;
    std::uint16_t mcc = 0;
    std::uint16_t mnc = 0;

    friend std::ostream& operator<<(std::ostream& os, const ToolFile& row) {
        return os << row.name;
    }
};

// The picture the tools are given.
inline logo::Picture ToolPicture() {
    return Palm();
}

// The picture as a plain PBM, "1" black.
inline std::string PlainPbm(const logo::Picture& p) {
    std::string s = "P1\n72 14\n";
    for (int y = 0; y < logo::kHeight; ++y) {
        for (int x = 0; x < logo::kWidth; ++x)
            s += p.IsBlack(x, y) ? "1 " : "0 ";
        s += '\n';
    }
    return s;
}

inline std::vector<ToolFile> ToolFiles() {
    // gammu takes a bitmap as its input and prints a note on its missing configuration.
    const std::string gammuInput = "ppmtobmp -bpp 1 palm.pbm >gammu-in.bmp 2>/dev/null && ";
    return {
        {"NetpbmBitmap", "netpbm.bmp", "ppmtobmp", "ppmtobmp -bpp 1 palm.pbm >netpbm.bmp", {}},
        {"NetpbmGroupGraphic",
         "netpbm.ngg",
         "pbmtonokia",
         "pbmtonokia -fmt NGG palm.pbm >netpbm.ngg",
         {}},
        {"NetpbmOperatorLogo",
         "netpbm.nol",
         "pbmtonokia",
         "pbmtonokia -fmt NOL palm.pbm >netpbm.nol",
         {},
         std::nullopt,
         260,
         1},
        // A 108-byte information header: the rows start at 130, not 62.
        {"ImageMagickBmp",
         "magick.bmp",
         "convert",
         "convert palm.pbm -type bilevel BMP:magick.bmp",
         {}},
        {"ImageMagickBmp3",
         "magick3.bmp",
         "convert",
         "convert palm.pbm -type bilevel BMP3:magick3.bmp",
         {}},
        {"ImageMagickTrueColourBmp",
         "colour.bmp",
         "convert",
         "convert palm.pbm BMP:colour.bmp",
         {},
         "Invalid file : 72 x 14 x 24. Needed : 72 x 14 x 1"},
        {"GammuGroupGraphic",
         "gammu.ngg",
         "gammu",
         gammuInput + "gammu copybitmap gammu-in.bmp gammu.ngg >/dev/null 2>&1",
         {}},
        {"GammuOperatorLogo",
         "gammu.nol",
         "gammu",
         gammuInput + "gammu copybitmap gammu-in.bmp gammu.nol OPERATOR >/dev/null 2>&1",
         {}},
        // Black and a light green in the colour table, the colours of the phone's screen.
        {"GammuBitmap",
         "gammu.bmp",
         "gammu",
         gammuInput + "gammu copybitmap gammu-in.bmp gammu-mid.ngg >/dev/null 2>&1 && " +
             "gammu copybitmap gammu-mid.ngg gammu.bmp >/dev/null 2>&1",
         {}},
        {"TopDownBitmap", "top-down.bmp", "", "", BitmapFile(ToolPicture(), {.height = -14})},
        {"WhiteFirstBitmap", "white-first.bmp", "", "",
         BitmapFile(ToolPicture(), {.whiteFirst = true})},
        {"TruncatedGroupGraphic",
         "cut.ngg",
         "pbmtonokia",
         "pbmtonokia -fmt NGG palm.pbm | head -c 500 >cut.ngg",
         {},
         "Invalid file : cut.ngg has 500 bytes. Needed : 1024 bytes"},
        {"TruncatedOperatorLogo",
         "cut.nol",
         "pbmtonokia",
         "pbmtonokia -fmt NOL palm.pbm | head -c 1027 >cut.nol",
         {},
         "Invalid file : cut.nol has 1027 bytes. Needed : 1028 bytes"},
        {"TruncatedBitmap",
         "cut.bmp",
         "ppmtobmp",
         "ppmtobmp -bpp 1 palm.pbm 2>/dev/null | head -c 229 >cut.bmp",
         {},
         "Invalid file : cut.bmp has 229 bytes. Needed : 230 bytes"},
        {"TruncatedImageMagickBmp",
         "cut-magick.bmp",
         "convert",
         "convert palm.pbm -type bilevel BMP:- | head -c 200 >cut-magick.bmp",
         {},
         "Invalid file : cut-magick.bmp has 200 bytes. Needed : 298 bytes"},
    };
}

// Makes the row's file in `folder` (which holds palm.pbm once MakeToolInput ran) and returns
// its path; nothing when the row's tool is missing.
inline std::optional<std::string> MakeToolFile(const ToolFile& row,
                                               const std::filesystem::path& folder) {
    const std::string path = (folder / row.file).string();
    if (row.command.empty()) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(row.bytes.data()),
                   static_cast<std::streamsize>(row.bytes.size()));
        return path;
    }
    const std::string probe = std::string("command -v ") + row.tool + " >/dev/null 2>&1";
    if (std::system(probe.c_str()) != 0)
        return std::nullopt;
    const std::string run = "cd '" + folder.string() + "' && " + row.command;
    if (std::system(run.c_str()) != 0 || !std::filesystem::exists(path))
        throw std::runtime_error(std::string("could not make ") + row.file + ": " + row.command);
    return path;
}

// Writes palm.pbm into `folder`.
inline void MakeToolInput(const std::filesystem::path& folder) {
    const std::string pbm = PlainPbm(ToolPicture());
    std::ofstream(folder / "palm.pbm", std::ios::binary)
        .write(pbm.data(), std::streamsize(pbm.size()));
}

}  // namespace logo_files
