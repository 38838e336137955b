// --shift and --text change the logo of every kind once it is read, after --invert; the files
// convert writes with them read back as drawn in gammu, netpbm and ImageMagick.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CliTest.h"

namespace cli_test {
namespace {

using PictureOptionsTest = CliTest;
using logo_files::Draw;

// "TELIA" as the font draws it, 29 columns by 7 rows; centred, at column 21 and row 3.
constexpr std::array<std::string_view, 7> kTelia = {
    "#####.#####.#......###...###.", "..#...#.....#.......#...#...#",
    "..#...#.....#.......#...#...#", "..#...####..#.......#...#####",
    "..#...#.....#.......#...#...#", "..#...#.....#.......#...#...#",
    "..#...#####.#####..###..#...#",
};

bool TeliaAt(int x, int y) {
    const int column = x - 21;
    const int row = y - 3;
    return column >= 0 && column < 29 && row >= 0 && row < 7 && kTelia[row][column] == '#';
}

bool PalmAt(int x, int y) {
    return x >= 0 && x < logo::kWidth && y >= 0 && y < logo::kHeight && kPalmPicture.IsBlack(x, y);
}

// The picture moved two right and one up, the uncovered edges white.
bool ShiftedPalmAt(int x, int y) {
    return PalmAt(x - 2, y + 1);
}

TEST_F(PictureOptionsTest, ShiftAndTextChangeEveryKind) {
    const std::string telia = "MCC 244 \xC2\xB7 MNC 91, Telia, Finland\n";
    WriteBytes(dir_ / "palm.ngg", GroupGraphicFile(kPalmPicture));
    WriteBytes(dir_ / "empty.bmp", BitmapFile(logo::Picture{}));
    WriteBytes(dir_ / "telia.nol", OperatorLogoFile(kPalmPicture, 244, 91));
    WriteBytes(dir_ / "telia.pdb",
               ExpectedDatabase("telia", kPalmPicture, true, 244, 91, 3'782'844'800u));
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {"moved two right and one up",
         {"palm.ngg", "--shift", "2,-1"},
         ShowText(Draw(ShiftedPalmAt))},
        {"no move", {"palm.ngg", "--shift", "0,0"}, ShowText(kPalmPicture)},
        {"a plus sign", {"palm.ngg", "--shift", "+2,-1"}, ShowText(Draw(ShiftedPalmAt))},
        {"the farthest down and left: the top right pixel at the bottom left",
         {"palm.ngg", "--shift", "-71,13"},
         ShowText(Draw([](int x, int y) { return x == 0 && y == 13; }))},
        {"the farthest up and right: the bottom left pixel at the top right",
         {"palm.ngg", "--shift", "71,-13"},
         ShowText(Draw([](int x, int y) { return x == 71 && y == 0; }))},
        {"text in the middle", {"empty.bmp", "--text", "TELIA"}, ShowText(Draw(TeliaAt))},
        {"text over a picture keeps the picture",
         {"palm.ngg", "--text", "TELIA"},
         ShowText(Draw([](int x, int y) { return PalmAt(x, y) || TeliaAt(x, y); }))},
        {"no text", {"palm.ngg", "--text", ""}, ShowText(kPalmPicture)},
        {"inverted first, then moved: the uncovered column is white",
         {"palm.ngg", "--shift", "1,0", "--invert"},
         ShowText(Draw([](int x, int y) { return x >= 1 && !PalmAt(x - 1, y); }))},
        {"moved first, then the text",
         {"palm.ngg", "--text", "TELIA", "--shift", "2,-1"},
         ShowText(Draw([](int x, int y) { return ShiftedPalmAt(x, y) || TeliaAt(x, y); }))},
        {"an operator logo keeps its network",
         {"telia.nol", "--shift", "2,-1"},
         ShowText(Draw(ShiftedPalmAt)) + telia},
        // No "Database" line: a database so changed is written anew.
        {"a database is a new logo of its record's kind",
         {"telia.pdb", "--text", "TELIA"},
         ShowText(Draw([](int x, int y) { return PalmAt(x, y) || TeliaAt(x, y); })) + telia},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"show"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliResult result = Run(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, c.expected);
    }
}

// Runs a shell command and returns its standard output.
std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// A plain PBM (P1) of 72 x 14, its pixels as '#' and '.' lines; anything else as it came, so
// that a failure shows it.
std::string PlainPbmAsText(const std::string& pbm) {
    std::istringstream in(pbm);
    std::string magic;
    int width = 0, height = 0;
    in >> magic >> width >> height;
    if (magic != "P1" || width != logo::kWidth || height != logo::kHeight)
        return pbm;
    std::string text;
    for (char c; in >> c;) {
        text += c == '1' ? '#' : '.';
        if (text.size() % (logo::kWidth + 1) == logo::kWidth)
            text += '\n';
    }
    return text;
}

// gammu prints the picture as its last 14 lines, '#' black and ' ' white.
std::string GammuPrintAsText(const std::string& printed) {
    std::vector<std::string> lines;
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (lines.size() < std::size_t(logo::kHeight))
        return printed;
    std::string text;
    for (std::size_t y = lines.size() - logo::kHeight; y < lines.size(); ++y) {
        std::string row = lines[y];
        row.resize(logo::kWidth, ' ');
        for (char& c : row)
            c = c == '#' ? '#' : '.';
        text += row + '\n';
    }
    return text;
}

TEST_F(PictureOptionsTest, ConvertedFilesReadBackAsDrawnInOtherTools) {
    struct Case {
        const char* format;
        const char* tool;
        const char* command;  // prints what the tool reads in the file "$f"
        bool gammuPrint;
    };
    const Case cases[] = {
        {"ngg", "gammu", "gammu copybitmap \"$f\"", true},
        {"nol", "gammu", "gammu copybitmap \"$f\"", true},
        {"nlm", "gammu", "gammu copybitmap \"$f\"", true},
        {"bmp", "bmptopnm", "bmptopnm \"$f\" 2>/dev/null | pnmtoplainpnm", false},
        {"wbmp", "wbmptopbm", "wbmptopbm \"$f\" | pnmtoplainpnm", false},
        {"otb", "convert", "convert \"OTB:$f\" -compress none PBM:-", false},
    };
    const std::string expected =
        ShowText(Draw([](int x, int y) { return ShiftedPalmAt(x, y) || TeliaAt(x, y); }));
    WriteBytes(dir_ / "palm.ngg", GroupGraphicFile(kPalmPicture));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        if (std::system(("command -v " + std::string(c.tool) + " >/dev/null 2>&1").c_str()) != 0) {
            ADD_FAILURE() << c.tool << " is not installed (scripts/install-deps installs it)";
            continue;
        }
        CliResult result = Run({"convert", "palm.ngg", "--shift", "2,-1", "--text", "TELIA",
                                "--network", "244-91", "--to", c.format, "-o", "out"});
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string printed = Capture("cd '" + (dir_ / "out").string() + "' && f=palm." +
                                            c.format + " && " + c.command + " 2>/dev/null");
        EXPECT_EQ(c.gammuPrint ? GammuPrintAsText(printed) : PlainPbmAsText(printed), expected);
    }
}

}  // namespace
}  // namespace cli_test
