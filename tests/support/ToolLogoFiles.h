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
#include <utility>
#include <vector>

#include "logo/LogoKind.h"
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
    // The file holds the picture's negative: gammu writes a WAP bitmap's black pixels as set
    // bits, where the format (and netpbm, ImageMagick and gammu's own reader) has them white.
    bool negative = false;
    // The kind read: the extension's, or kPicture for a bitmap of another size or depth.
    logo::LogoKind kind = logo::LogoKind::kNone;  // kNone: the extension's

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

// A row for a bitmap that is a picture (another depth or size): it is fitted, and gives the
// picture exactly.
inline ToolFile BitmapPicture(const char* name, const char* file, const char* tool,
                              std::string command) {
    ToolFile row{name, file, tool, std::move(command)};
    row.kind = logo::LogoKind::kPicture;
    return row;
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
        // Bitmaps of other depths and sizes are pictures: fitted, and a black-and-white one of
        // 72 x 14 or twice that gives exactly its pixels.
        BitmapPicture("ImageMagickTrueColourBmp", "colour.bmp", "convert",
                      "convert palm.pbm BMP:colour.bmp"),
        BitmapPicture("ImageMagickTrueColourBmp3", "colour3.bmp", "convert",
                      "convert palm.pbm -type truecolor BMP3:colour3.bmp"),
        // Two colours make ImageMagick write a 72 x 14 x 1 bitmap, red and white: the
        // designed kind, its darker colour black.
        {"ImageMagickRedAndWhiteBmp",
         "red.bmp",
         "convert",
         "convert palm.pbm -fill red -opaque black -type Palette BMP3:red.bmp",
         {}},
        BitmapPicture(
            "ImageMagickRleBmp", "rle.bmp", "convert",
            "convert palm.pbm -fill red -opaque black -type Palette -compress RLE BMP3:rle.bmp"),
        BitmapPicture("ImageMagickTransparentBmp", "alpha.bmp", "convert",
                      "convert palm.pbm -transparent white -type TrueColorAlpha BMP:alpha.bmp"),
        BitmapPicture("ImageMagickBmpTwiceTheSize", "twice.bmp", "convert",
                      "convert palm.pbm -scale 200% -type bilevel BMP:twice.bmp"),
        BitmapPicture("NetpbmTrueColourBmp", "netpbm24.bmp", "ppmtobmp",
                      "ppmtobmp -bpp 24 palm.pbm >netpbm24.bmp 2>/dev/null"),
        BitmapPicture("NetpbmEightBitBmp", "netpbm8.bmp", "ppmtobmp",
                      "ppmtobmp -bpp 8 palm.pbm >netpbm8.bmp 2>/dev/null"),
        BitmapPicture("NetpbmFourBitBmp", "netpbm4.bmp", "ppmtobmp",
                      "ppmtobmp -bpp 4 palm.pbm >netpbm4.bmp 2>/dev/null"),
        BitmapPicture("NetpbmBmpTwiceTheSize", "netpbm-twice.bmp", "ppmtobmp",
                      "pnmenlarge 2 palm.pbm | ppmtobmp -bpp 1 >netpbm-twice.bmp 2>/dev/null"),
        BitmapPicture("NetpbmOs2Bmp", "os2.bmp", "ppmtobmp",
                      "ppmtobmp -os2 -bpp 24 palm.pbm >os2.bmp 2>/dev/null"),
        {"TruncatedTrueColourBmp",
         "cut-colour.bmp",
         "ppmtobmp",
         "ppmtobmp -bpp 24 palm.pbm 2>/dev/null | head -c 1000 >cut-colour.bmp",
         {},
         "Invalid file : cut-colour.bmp is cut short: its rows stop before the picture's end. "
         "Needed : a whole BMP picture"},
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
        {"GammuLogoManager",
         "gammu.nlm",
         "gammu",
         gammuInput + "gammu copybitmap gammu-in.bmp gammu.nlm >/dev/null 2>&1",
         {}},
        {"GammuOperatorLogoManager",
         "gammu-operator.nlm",
         "gammu",
         gammuInput + "gammu copybitmap gammu-in.bmp gammu-operator.nlm OPERATOR >/dev/null 2>&1",
         {}},
        {"GammuWapBitmapIsNegative",
         "gammu.wbmp",
         "gammu",
         gammuInput + "gammu copybitmap gammu-in.bmp gammu.wbmp >/dev/null 2>&1",
         {},
         std::nullopt,
         0,
         0,
         true},
        {"NetpbmWapBitmap", "netpbm.wbmp", "pbmtowbmp", "pbmtowbmp palm.pbm >netpbm.wbmp", {}},
        {"ImageMagickWapBitmap", "magick.wbmp", "convert", "convert palm.pbm WBMP:magick.wbmp", {}},
        {"ImageMagickOtaBitmap", "magick.otb", "convert", "convert palm.pbm OTB:magick.otb", {}},
        {"ImageMagickOtaBitmapTwiceTheSize",
         "big.otb",
         "convert",
         "convert palm.pbm -scale 200% OTB:big.otb",
         {},
         "Invalid file : 144 x 28 x 1. Needed : 72 x 14 x 1"},
        {"NetpbmWapBitmapTwiceTheSize",
         "big.wbmp",
         "pbmtowbmp",
         "pnmenlarge 2 palm.pbm | pbmtowbmp >big.wbmp",
         {},
         "Invalid file : 144 x 28 x 1. Needed : 72 x 14 x 1"},
        {"TruncatedLogoManager",
         "cut.nlm",
         "gammu",
         gammuInput + "gammu copybitmap gammu-in.bmp gammu-cut.nlm >/dev/null 2>&1 && " +
             "head -c 100 gammu-cut.nlm >cut.nlm",
         {},
         "Invalid file : cut.nlm has 100 bytes. Needed : 136 bytes"},
        // Pictures of every kind the decoders take, all of palm.pbm: each gives exactly its
        // pixels, and one twice the size the same logo.
        {"NetpbmPng", "netpbm.png", "pnmtopng", "pnmtopng palm.pbm >netpbm.png 2>/dev/null", {}},
        {"NetpbmInterlacedPng",
         "interlaced.png",
         "pnmtopng",
         "pnmtopng -interlace palm.pbm >interlaced.png 2>/dev/null",
         {}},
        {"ImageMagickGreyPng16",
         "grey16.png",
         "convert",
         "convert palm.pbm -colorspace Gray -depth 16 PNG48:grey16.png",
         {}},
        {"ImageMagickPalettePng",
         "palette.png",
         "convert",
         "convert palm.pbm -fill red -opaque black -type Palette PNG8:palette.png",
         {}},
        // White made transparent: transparent pixels are white.
        {"ImageMagickTransparentPng",
         "alpha.png",
         "convert",
         "convert palm.pbm -transparent white PNG32:alpha.png",
         {}},
        {"ImageMagickPngTwiceTheSize",
         "twice.png",
         "convert",
         "convert palm.pbm -scale 200% twice.png",
         {}},
        // Stored without compression, some 300 KB: read in several pieces.
        {"ImageMagickUncompressedPngTenTimesTheSize",
         "large.png",
         "convert",
         "convert palm.pbm -scale 1000% -type TrueColor -define png:compression-level=0 "
         "PNG24:large.png",
         {}},
        {"NetpbmGif", "netpbm.gif", "ppmtogif", "ppmtogif palm.pbm >netpbm.gif 2>/dev/null", {}},
        {"NetpbmInterlacedGif",
         "interlaced.gif",
         "ppmtogif",
         "ppmtogif -interlace palm.pbm >interlaced.gif 2>/dev/null",
         {}},
        {"ImageMagickTransparentGif",
         "alpha.gif",
         "convert",
         "convert palm.pbm -transparent white alpha.gif",
         {}},
        {"NetpbmJpeg",
         "netpbm.jpg",
         "pnmtojpeg",
         "pnmtojpeg -quality 100 palm.pbm >netpbm.jpg 2>/dev/null",
         {}},
        {"ImageMagickColourJpegTwiceTheSize",
         "twice.jpeg",
         "convert",
         "convert palm.pbm -fill navy -opaque black -scale 200% -quality 95 twice.jpeg",
         {}},
        {"TruncatedPng",
         "cut.png",
         "pnmtopng",
         "pnmtopng palm.pbm 2>/dev/null | head -c 60 >cut.png",
         {},
         "Invalid file : cut.png is a broken PNG picture (read beyond end of data). Needed : a "
         "whole PNG, GIF or JPEG picture"},
        {"TruncatedGif",
         "cut.gif",
         "ppmtogif",
         "ppmtogif palm.pbm 2>/dev/null | head -c 40 >cut.gif",
         {},
         "Invalid file : cut.gif is a broken GIF picture (Failed to read from given file). "
         "Needed : a whole PNG, GIF or JPEG picture"},
        {"TruncatedJpeg",
         "cut.jpg",
         "pnmtojpeg",
         "pnmtojpeg palm.pbm 2>/dev/null | head -c 300 >cut.jpg",
         {},
         "Invalid file : cut.jpg is a broken JPEG picture (Premature end of JPEG file). Needed : "
         "a whole PNG, GIF or JPEG picture"},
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
