// Hostile inputs, one row each: the file or folder that a case meets, what the program must
// give (a clear error or the written behaviour, within ten seconds, without crashing), and the
// only places where it may write. Every case runs in a child process, so a hang or a crash
// fails its own row.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "ChildOutcome.h"
#include "FolderSnapshot.h"
#include "PalmDesktopCase.h"
#include "logo/LogoDatabase.h"
#include "logo/LogoFixtures.h"
#include "logo/ReadLogo.h"
#include "platform/ByteFile.h"
#include "platform/PictureDecoder.h"
#include "platform/RunError.h"
#include "platform/TempFolder.h"
#include "support/CheckerPng.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;
using logo::LogoKind;
using logotest::Bytes;
using testing_support::PalmDesktopSetup;
using testing_support::UsersDat;
using testing_support::UsersDatBuilder;

constexpr std::uint64_t kHugeSize = std::uint64_t{8} << 30;  // 8 GiB, sparse

// The case's folders: `work` holds the inputs and is where a case may write (only into the
// folders its row names); `root` around it must stay as it was.
struct Place {
    fs::path root;
    fs::path work;
    std::string operator/(const std::string& name) const { return (work / name).string(); }
};

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A file of `size` bytes that starts with `head` and holds zeros behind it, without taking
// the disk space.
void WriteSparseFile(const std::string& path, const Bytes& head, std::uint64_t size) {
    WriteFile(path, head);
    if (::truncate(path.c_str(), static_cast<off_t>(size)) != 0)
        throw std::runtime_error("cannot make the sparse file");
}

void WriteHugeFile(const std::string& path, const Bytes& head) {
    WriteSparseFile(path, head, kHugeSize);
}

Bytes CheckerPng() {
    return Bytes(std::begin(logo_files::kCheckerPng), std::end(logo_files::kCheckerPng));
}

int BlackPixels(const logo::Picture& p) {
    int count = 0;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            count += p.IsBlack(x, y);
    return count;
}

// A PNG signature and an IHDR chunk (8-bit grey) declaring the size, and nothing more.
Bytes PngHeader(std::uint32_t width, std::uint32_t height) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(static_cast<std::uint8_t>(v >> shift));
    b.insert(b.end(), {8, 0, 0, 0, 0});
    std::uint32_t crc = 0xFFFFFFFF;  // over the chunk's type and data
    for (std::size_t i = 12; i < b.size(); ++i) {
        crc ^= b[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<std::uint8_t>(~crc >> shift));
    return b;
}

// Reads the logo file of `kind` and describes the result: the kind and the black pixels of its
// picture, the warning that refuses it, or the error.
std::string Load(LogoKind kind, const std::string& path) {
    try {
        const logo::ReadResult result = logo::ReadLogoFile(kind, path);
        if (const auto* warning = std::get_if<logo::LogoWarning>(&result))
            return "refused: \"" + warning->text + "\"";
        const logo::Logo& loaded = std::get<logo::Logo>(result);
        return "kind " + std::to_string(int(loaded.kind)) + ", " +
               std::to_string(BlackPixels(loaded.picture)) + " black pixels";
    } catch (const platform::RunError& e) {
        return std::string("error: ") + e.what();
    }
}

// The names in a folder, sorted, for the outcome of a write.
std::string Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text.empty() ? "(empty)" : text;
}

// Writes the database of a loaded logo into work/out and describes the result and what out/
// holds afterwards.
std::string WriteDatabase(const Place& place, LogoKind kind, const std::string& logoPath,
                          const std::string& target) {
    const logo::ReadResult loaded = logo::ReadLogoFile(kind, logoPath);
    if (!std::holds_alternative<logo::Logo>(loaded))
        return "refused: \"" + std::get<logo::LogoWarning>(loaded).text + "\"";
    std::string outcome = "written";
    try {
        // As `brivelink-cli convert` writes it: encoded, then written whole or not at all.
        const std::vector<std::uint8_t> bytes = logo::EncodeLogoDatabase(
            std::get<logo::Logo>(loaded), fs::path(logoPath).filename().string(),
            std::chrono::system_clock::now());
        platform::AtomicFileWriter file(target, platform::AtomicFileWriter::Use::kPassing);
        file.Write(bytes);
        file.Commit();
    } catch (const platform::RunError& e) {
        outcome = std::string("error: ") + e.what();
    }
    return outcome + "; out: " + Listing(place.work / "out");
}

struct Row {
    const char* name;
    std::function<void(const Place&)> setup;       // in the suite's process
    std::function<std::string(const Place&)> run;  // in the child
    std::string expected;                          // "{work}" stands for the work folder
    // Paths below root that may change; one ending in "/" stands for its whole subtree.
    std::set<std::string> mayChange = {};
    bool dropRoot = false;  // run as an ordinary user
    // The child's hang guard: at least ten times what the slowest case (a picture file read to
    // its 64 MiB limit) takes on an idle machine under AddressSanitizer, so that a busy machine
    // never turns a slow case into "hung". The cases check the work done, not the time.
    std::chrono::milliseconds limit = std::chrono::seconds(120);
};

// The largest users.dat that is read (a larger one is refused unread), sparse.
constexpr off_t kHugeUsersDatSize = off_t{64} << 20;
// The size of the blocks users.dat is read in (platform::RecordFile).
constexpr off_t kUsersDatBlock = 4096;

// The read calls this process has made so far (Linux: /proc/self/io); nullopt elsewhere.
std::optional<std::uint64_t> ReadCalls() {
    std::ifstream io("/proc/self/io");
    for (std::string line; std::getline(io, line);) {
        if (line.starts_with("syscr: "))
            return std::stoull(line.substr(7));
    }
    return std::nullopt;
}

// `outcome`, and what is wrong with the work done when reading the huge users.dat took more
// read calls than one per block and a few for the settings: the scan for its markers must not
// cost a call per byte, which on a busy machine takes minutes.
std::string WithinReadBudget(const std::string& outcome, std::optional<std::uint64_t> before) {
    constexpr std::uint64_t kBudget = kHugeUsersDatSize / kUsersDatBlock + 64;
    const std::optional<std::uint64_t> after = ReadCalls();
    if (!before || !after)
        return outcome + "; read calls not countable here";
    const std::uint64_t made = *after - *before;
    if (made > kBudget)
        return outcome + "; " + std::to_string(made) + " read calls, over " +
               std::to_string(kBudget);
    return outcome;
}
const std::string kNotInstalled = "The PalmPilot Desktop software is not correctly installed.";

// `text` with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos)
        throw std::logic_error("no " + from + " in the settings");
    return text.replace(at, from.size(), to);
}

// `text` without its lines that contain any of `parts`.
std::string WithoutLines(const std::string& text, std::initializer_list<std::string> parts) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (std::none_of(parts.begin(), parts.end(), [&](const std::string& part) {
                return line.find(part) != std::string::npos;
            }))
            out += line + "\n";
    }
    return out;
}

// Palm Desktop with one user, Anna (ID 1), whose folder name is `directory`, her folder
// "AnnaS" in place, and work/logo.pdb to queue.
void QueueSetup(const Place& p, const std::string& directory) {
    palm::Install(p.work, palm::Settings(), UsersDat({{1, "Anna", directory}}));
    fs::create_directories(palm::Desktop(p.work) / "AnnaS");
    WriteFile(p / "logo.pdb", Bytes(278, 0));
}

// Makes the private temporary folder with TMPDIR set to `tmpdir` (in the case's child) and
// tells where it was made, or the error and the folder it names.
std::string MakeTempFolder(const std::string& tmpdir) {
    ::setenv("TMPDIR", tmpdir.c_str(), 1);
    try {
        std::string path;
        {
            platform::TempFolder folder;
            path = folder.Path();
            if (!fs::is_directory(path))
                return "not made";
        }
        return "made in " + fs::path(path).parent_path().string() +
               (fs::exists(path) ? ", left behind" : ", removed");
    } catch (const platform::TempFolderError& e) {
        return std::string("error: ") + e.what() + " in " + e.Folder();
    }
}

// gtest prints a failed row by its name.

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

const logo::Picture kSparse = logo_files::Sparse();  // 6 black pixels

const Row kRows[] = {
    // Logo files.
    {"EmptyGroupGraphicWarnsItIsShort", [](const Place& p) { WriteFile(p / "logo.ngg", {}); },
     [](const Place& p) { return Load(LogoKind::kGroupGraphic, p / "logo.ngg"); },
     "refused: \"Invalid file : logo.ngg has 0 bytes. Needed : 1024 bytes\""},
    {"EmptyOperatorLogoWarnsItIsShort", [](const Place& p) { WriteFile(p / "logo.nol", {}); },
     [](const Place& p) { return Load(LogoKind::kOperatorLogo, p / "logo.nol"); },
     "refused: \"Invalid file : logo.nol has 0 bytes. Needed : 1028 bytes\""},
    {"EmptyBitmapWarnsItIsShort", [](const Place& p) { WriteFile(p / "logo.bmp", {}); },
     [](const Place& p) { return Load(LogoKind::kBitmap, p / "logo.bmp"); },
     "refused: \"Invalid file : logo.bmp has 0 bytes. Needed : 230 bytes\""},
    {"HugeGroupGraphicReadsOnlyItsHead",
     [](const Place& p) { WriteHugeFile(p / "logo.ngg", logo_files::GroupGraphicFile(kSparse)); },
     [](const Place& p) { return Load(LogoKind::kGroupGraphic, p / "logo.ngg"); },
     "kind 1, 6 black pixels"},
    {"HugeOperatorLogoReadsOnlyItsHead",
     [](const Place& p) {
         WriteHugeFile(p / "logo.nol", logo_files::OperatorLogoFile(kSparse, 244, 5));
     },
     [](const Place& p) { return Load(LogoKind::kOperatorLogo, p / "logo.nol"); },
     "kind 2, 6 black pixels"},
    {"HugeBitmapReadsOnlyItsHead",
     [](const Place& p) { WriteHugeFile(p / "logo.bmp", logo_files::BitmapFile(kSparse)); },
     [](const Place& p) { return Load(LogoKind::kBitmap, p / "logo.bmp"); },
     "kind 3, 6 black pixels"},
    {"HugeLogoManagerFileReadsOnlyItsHead",
     [](const Place& p) { WriteHugeFile(p / "logo.nlm", logo_files::LogoManagerFile(kSparse)); },
     [](const Place& p) { return Load(LogoKind::kLogoManager, p / "logo.nlm"); },
     "kind 4, 6 black pixels"},
    {"EmptyWapBitmapWarnsItIsShort", [](const Place& p) { WriteFile(p / "logo.wbmp", {}); },
     [](const Place& p) { return Load(LogoKind::kWapBitmap, p / "logo.wbmp"); },
     "refused: \"Invalid file : logo.wbmp has 0 bytes. Needed : 130 bytes\""},
    // Pictures: refused with the reason at once, whatever their header declares or their size.
    {"PngDeclaring60000By60000IsRefusedBeforeDecoding",
     [](const Place& p) { WriteFile(p / "logo.png", PngHeader(60000, 60000)); },
     [](const Place& p) { return Load(LogoKind::kPicture, p / "logo.png"); },
     "refused: \"Invalid file : logo.png declares 60000 x "
     "60000 pixels, more than 4000000. Needed : a whole PNG, GIF or JPEG picture\""},
    {"GifDeclaring60000By60000IsRefusedBeforeDecoding",
     [](const Place& p) {
         WriteFile(p / "logo.gif", {'G', 'I', 'F', '8', '9', 'a', 0x60, 0xEA, 0x60, 0xEA, 0, 0, 0});
     },
     [](const Place& p) { return Load(LogoKind::kPicture, p / "logo.gif"); },
     "refused: \"Invalid file : logo.gif declares 60000 x "
     "60000 pixels, more than 4000000. Needed : a whole PNG, GIF or JPEG picture\""},
    {"PngCutAfterItsHeaderIsRefused",
     [](const Place& p) { WriteFile(p / "logo.png", PngHeader(72, 14)); },
     [](const Place& p) { return Load(LogoKind::kPicture, p / "logo.png"); },
     "refused: \"Invalid file : logo.png is not a readable "
     "PNG picture (read beyond end of data). Needed : a whole PNG, GIF or JPEG picture\""},
    // The picture file's limit, at its end and one past it: zeros behind a picture's end are
    // not read by its decoder, but they count.
    {"PictureOfExactlyTheLargestSizeIsDecoded",
     [](const Place& p) {
         WriteSparseFile(p / "logo.png", CheckerPng(), platform::kLargestPictureFile);
     },
     [](const Place& p) { return Load(LogoKind::kPicture, p / "logo.png"); },
     "kind 7, 504 black pixels"},
    {"PictureOneByteOverTheLargestSizeIsRefused",
     [](const Place& p) {
         WriteSparseFile(p / "logo.png", CheckerPng(), platform::kLargestPictureFile + 1);
     },
     [](const Place& p) { return Load(LogoKind::kPicture, p / "logo.png"); },
     "refused: \"Invalid file : logo.png has more than "
     "67108864 bytes. Needed : a picture file of at most 67108864 bytes\""},
    {"HugePictureFileIsRefusedAfterItsLimit",
     [](const Place& p) { WriteHugeFile(p / "logo.png", PngHeader(72, 14)); },
     [](const Place& p) { return Load(LogoKind::kPicture, p / "logo.png"); },
     "refused: \"Invalid file : logo.png has more than "
     "67108864 bytes. Needed : a picture file of at most 67108864 bytes\""},
    // A bitmap of another size or depth is a picture, under the same rules.
    {"BitmapDeclaring60000By60000IsRefusedBeforeDecoding",
     [](const Place& p) {
         Bytes b = logo_files::TrueColourBitmapFile(kSparse);
         logo_files::PutLe32(b, 18, 60000);
         logo_files::PutLe32(b, 22, 60000);
         WriteFile(p / "logo.bmp", b);
     },
     [](const Place& p) { return Load(LogoKind::kBitmap, p / "logo.bmp"); },
     "refused: \"Invalid file : logo.bmp declares 60000 x "
     "60000 pixels, more than 4000000. Needed : a whole BMP picture\""},
    {"BitmapPictureCutInItsRowsIsRefused",
     [](const Place& p) {
         WriteFile(p / "logo.bmp",
                   logo_files::Truncated(logo_files::TrueColourBitmapFile(kSparse), 500));
     },
     [](const Place& p) { return Load(LogoKind::kBitmap, p / "logo.bmp"); },
     "refused: \"Invalid file : logo.bmp is cut short: its rows stop before the picture's end. "
     "Needed : a whole BMP picture\""},
    {"HugeBitmapPictureIsRefusedAfterItsLimit",
     [](const Place& p) {
         WriteHugeFile(p / "logo.bmp", logo_files::TrueColourBitmapFile(kSparse));
     },
     [](const Place& p) { return Load(LogoKind::kBitmap, p / "logo.bmp"); },
     "refused: \"Invalid file : logo.bmp has more than "
     "67108864 bytes. Needed : a picture file of at most 67108864 bytes\""},
    {"EmptyDatabaseWarnsItIsShort", [](const Place& p) { WriteFile(p / "logo.pdb", {}); },
     [](const Place& p) { return Load(LogoKind::kDatabase, p / "logo.pdb"); },
     "refused: \"Invalid file : logo.pdb has 0 bytes. Needed : 278 bytes\""},
    {"HugeDatabaseIsRefusedAfterItsHead",
     [](const Place& p) {
         WriteHugeFile(p / "logo.pdb",
                       logo_files::ExpectedDatabase("logo", kSparse, false, 0, 0, 1));
     },
     [](const Place& p) { return Load(LogoKind::kDatabase, p / "logo.pdb"); },
     "refused: \"Invalid file : logo.pdb has 4096 bytes or more: not a logo database. "
     "Needed : 278 bytes\""},
    {"DatabaseWithARecordOffsetNearTheTopIsShort",
     [](const Place& p) {
         Bytes file = logo_files::ExpectedDatabase("logo", kSparse, false, 0, 0, 1);
         std::fill_n(file.begin() + 78, 4, 0xFF);
         WriteFile(p / "logo.pdb", file);
     },
     [](const Place& p) { return Load(LogoKind::kDatabase, p / "logo.pdb"); },
     "refused: \"Invalid file : logo.pdb has 278 bytes. Needed : 4294967487 bytes\""},
    {"FifoNamedLikeADatabaseIsAnOpenErrorWithoutWaiting",
     [](const Place& p) { ::mkfifo((p / "logo.pdb").c_str(), 0644); },
     [](const Place& p) { return Load(LogoKind::kDatabase, p / "logo.pdb"); },
     "error: Impossible d'ouvrir le fichier {work}/logo.pdb"},
    {"DirectoryNamedLikeALogoIsAnOpenError",
     [](const Place& p) { fs::create_directory(p / "logo.ngg"); },
     [](const Place& p) { return Load(LogoKind::kGroupGraphic, p / "logo.ngg"); },
     "error: Impossible d'ouvrir le fichier {work}/logo.ngg"},
    {"FifoNamedLikeALogoIsAnOpenErrorWithoutWaiting",
     [](const Place& p) { ::mkfifo((p / "logo.ngg").c_str(), 0644); },
     [](const Place& p) { return Load(LogoKind::kGroupGraphic, p / "logo.ngg"); },
     "error: Impossible d'ouvrir le fichier {work}/logo.ngg"},
    {"FifoNamedLikeABitmapIsAnOpenErrorWithoutWaiting",
     [](const Place& p) { ::mkfifo((p / "logo.bmp").c_str(), 0644); },
     [](const Place& p) { return Load(LogoKind::kBitmap, p / "logo.bmp"); },
     "error: Impossible d'ouvrir le fichier {work}/logo.bmp"},
    {"LinkToAnEndlessDeviceIsAnOpenError",
     [](const Place& p) { fs::create_symlink("/dev/zero", p / "logo.nol"); },
     [](const Place& p) { return Load(LogoKind::kOperatorLogo, p / "logo.nol"); },
     "error: Impossible d'ouvrir le fichier {work}/logo.nol"},
    {"DanglingLinkIsAnOpenError",
     [](const Place& p) { fs::create_symlink(p.work / "gone.ngg", p / "logo.ngg"); },
     [](const Place& p) { return Load(LogoKind::kGroupGraphic, p / "logo.ngg"); },
     "error: Impossible d'ouvrir le fichier {work}/logo.ngg"},
    {"UnreadableLogoIsAnOpenError",
     [](const Place& p) {
         WriteFile(p / "logo.ngg", logo_files::GroupGraphicFile(kSparse));
         ::chmod((p / "logo.ngg").c_str(), 0);
     },
     [](const Place& p) { return Load(LogoKind::kGroupGraphic, p / "logo.ngg"); },
     "error: Impossible d'ouvrir le fichier {work}/logo.ngg",
     {},
     true},

    // Databases written from hostile logos.
    {"MncAbove255WritesNothing",
     [](const Place& p) {
         WriteFile(p / "logo.nol", logo_files::OperatorLogoFile(kSparse, 244, 256));
         fs::create_directory(p.work / "out");
     },
     [](const Place& p) {
         return WriteDatabase(p, LogoKind::kOperatorLogo, p / "logo.nol", p / "out/logo.pdb");
     },
     "error: MNC 256 is above 255, the largest an operator logo can carry; out: (empty)",
     {"work/out/"}},
    {"LogoNameOfThreeCharactersWritesNothing",
     [](const Place& p) {
         WriteFile(p / "ngg", logo_files::GroupGraphicFile(kSparse));
         fs::create_directory(p.work / "out");
     },
     [](const Place& p) {
         return WriteDatabase(p, LogoKind::kGroupGraphic, p / "ngg", p / "out/logo.pdb");
     },
     "error: Erreur de vérification d'étendue; out: (empty)",
     {"work/out/"}},
    {"DatabaseNamedLikeAFolderLeavesTheFolder",
     [](const Place& p) {
         WriteFile(p / "logo.ngg", logo_files::GroupGraphicFile(kSparse));
         fs::create_directories(p.work / "out/logo.pdb");
     },
     [](const Place& p) {
         return WriteDatabase(p, LogoKind::kGroupGraphic, p / "logo.ngg", p / "out/logo.pdb");
     },
     "error: Accès au fichier refusé; out: logo.pdb",
     {"work/out/"}},
    {"DatabaseInAMissingFolderIsACreateError",
     [](const Place& p) {
         WriteFile(p / "logo.ngg", logo_files::GroupGraphicFile(kSparse));
         fs::create_directory(p.work / "out");
     },
     [](const Place& p) {
         return WriteDatabase(p, LogoKind::kGroupGraphic, p / "logo.ngg",
                              p / "out/missing/logo.pdb");
     },
     "error: Impossible de créer le fichier {work}/out/missing/logo.pdb; out: (empty)"},

    // users.dat.
    {"UsersDatNameLongerThan31IsARangeError",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(),
                       UsersDat({{1, "Anna", "AnnaS"}, {2, std::string(32, 'n'), "D"}}));
     },
     [](const Place& p) { return palm::Users(p.work); }, "error: Erreur de vérification d'étendue"},
    {"UsersDatDirectoryLongerThan31IsARangeError",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(), UsersDat({{1, "Anna", std::string(32, 'd')}}));
     },
     [](const Place& p) { return palm::Users(p.work); }, "error: Erreur de vérification d'étendue"},
    {"UsersDatLengthByte255IsARangeError",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(),
                       UsersDatBuilder(1).Bytes({1, 0, 0, 0, 0xFF}).Build());
     },
     [](const Place& p) { return palm::Users(p.work); }, "error: Erreur de vérification d'étendue"},
    {"UsersDatCountBeyondItsEntriesReadsPastTheEnd",
     [](const Place& p) {
         palm::Install(
             p.work, palm::Settings(),
             UsersDatBuilder(3).Entry(1, "Anna", "AnnaS").Marker().Entry(3, "Ben", "BenS").Build());
     },
     [](const Place& p) { return palm::Users(p.work); },
     "error: Lecture au-delà de la fin de fichier"},
    {"UsersDatWithoutMarkerReadsPastTheEnd",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(),
                       UsersDatBuilder(2)
                           .Entry(1, "Anna", "AnnaS")
                           .Bytes({0x00, 0x02, 0x80, 0x01, 0x01, 0xFF, 0x80, 0x01})
                           .Build());
     },
     [](const Place& p) { return palm::Users(p.work); },
     "error: Lecture au-delà de la fin de fichier"},
    // Scanned to its end for a marker in blocks, not byte by byte: the read calls are counted.
    {"HugeUsersDatWithoutMarkerReadsPastTheEndInBlocks",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(),
                       UsersDatBuilder(2).Entry(1, "Anna", "AnnaS").Build());
         if (::truncate((palm::Desktop(p.work) / "users.dat").c_str(), kHugeUsersDatSize) != 0)
             throw std::runtime_error("cannot make the huge users.dat");
     },
     [](const Place& p) {
         const std::optional<std::uint64_t> before = ReadCalls();
         return WithinReadBudget(palm::Users(p.work), before);
     },
     "error: Lecture au-delà de la fin de fichier"},
    {"UsersDatOneByteOverTheLimitIsRefusedUnread",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(),
                       UsersDatBuilder(2).Entry(1, "Anna", "AnnaS").Build());
         if (::truncate((palm::Desktop(p.work) / "users.dat").c_str(), kHugeUsersDatSize + 1) != 0)
             throw std::runtime_error("cannot make the sparse users.dat");
     },
     [](const Place& p) { return palm::Users(p.work); },
     "error: larger than any users.dat (over 64 MiB), not read"},
    {"UsersDatBeyondAnyRealOneIsRefusedUnread",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(),
                       UsersDatBuilder(2).Entry(1, "Anna", "AnnaS").Build());
         if (::truncate((palm::Desktop(p.work) / "users.dat").c_str(), off_t{4} << 30) != 0)
             throw std::runtime_error("cannot make the sparse users.dat");
     },
     [](const Place& p) { return palm::Users(p.work); },
     "error: larger than any users.dat (over 64 MiB), not read"},
    {"EmptyUsersDatReadsPastTheEnd",
     [](const Place& p) { palm::Install(p.work, palm::Settings(), {}); },
     [](const Place& p) { return palm::Users(p.work); },
     "error: Lecture au-delà de la fin de fichier"},
    {"UsersDatDirectoryIsAccessDenied",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(), {}, false);
         fs::create_directory(palm::Desktop(p.work) / "users.dat");
     },
     [](const Place& p) { return palm::Users(p.work); }, "error: Accès au fichier refusé"},
    {"UsersDatFifoIsAccessDeniedWithoutWaiting",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(), {}, false);
         ::mkfifo((palm::Desktop(p.work) / "users.dat").c_str(), 0644);
     },
     [](const Place& p) { return palm::Users(p.work); }, "error: Accès au fichier refusé"},
    {"ReadOnlyUsersDatIsAccessDenied",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(), UsersDat({{1, "Anna", "AnnaS"}}));
         ::chmod((palm::Desktop(p.work) / "users.dat").c_str(), 0444);
     },
     [](const Place& p) { return palm::Users(p.work); },
     "error: Accès au fichier refusé",
     {},
     true},
    {"UnreadableUsersDatIsAccessDenied",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(), UsersDat({{1, "Anna", "AnnaS"}}));
         ::chmod((palm::Desktop(p.work) / "users.dat").c_str(), 0);
     },
     [](const Place& p) { return palm::Users(p.work); },
     "error: Accès au fichier refusé",
     {},
     true},

    // User folder names from users.dat, when a logo is queued.
    {"PlainUserFolderIsQueued",
     [](const Place& p) { QueueSetup(p, "AnnaS"); },
     [](const Place& p) { return palm::Queue(p.work, 0); },
     "queued true, flag Install1",
     {"work/prefix", "work/prefix/user.reg", "work/prefix/drive_c/Program Files/Palm/AnnaS/"}},
    {"UserFolderDotDotIsRefused", [](const Place& p) { QueueSetup(p, ".."); },
     [](const Place& p) { return palm::Queue(p.work, 0); }, "queued false, no flag"},
    {"UserFolderDotIsRefused", [](const Place& p) { QueueSetup(p, "."); },
     [](const Place& p) { return palm::Queue(p.work, 0); }, "queued false, no flag"},
    {"QueuedFileNamedWithColonAndBackslashIsQueuedUnderANameWindowsCanOpen",
     [](const Place& p) {
         QueueSetup(p, "AnnaS");
         WriteFile(p / "a:b\\c.pdb", Bytes(278, 0));
     },
     [](const Place& p) {
         const std::string queued = palm::Queue(p.work, 0, "a:b\\c.pdb");
         return queued + "; " + Listing(palm::Desktop(p.work) / "AnnaS/Install");
     },
     "queued true, flag Install1; a_b_c.pdb",
     {"work/prefix", "work/prefix/user.reg", "work/prefix/drive_c/Program Files/Palm/AnnaS/"}},
    {"UserFolderEmptyIsRefused", [](const Place& p) { QueueSetup(p, ""); },
     [](const Place& p) { return palm::Queue(p.work, 0); }, "queued false, no flag"},
    {"UserFolderWithBackslashesIsRefused",
     [](const Place& p) { QueueSetup(p, "..\\..\\..\\beside"); },
     [](const Place& p) { return palm::Queue(p.work, 0); }, "queued false, no flag"},
    {"UserFolderWithSlashIsRefused", [](const Place& p) { QueueSetup(p, "AnnaS/../.."); },
     [](const Place& p) { return palm::Queue(p.work, 0); }, "queued false, no flag"},
    {"UserFolderWithDriveIsRefused", [](const Place& p) { QueueSetup(p, "C:AnnaS"); },
     [](const Place& p) { return palm::Queue(p.work, 0); }, "queued false, no flag"},
    // A name no Windows folder can have resolves to no host path: never the file system's root.
    {"UserFolderWindowsForbidsIsRefused", [](const Place& p) { QueueSetup(p, "U*1"); },
     [](const Place& p) {
         return palm::Queue(p.work, 0) + (fs::exists("/logo.pdb") ? "; /logo.pdb written" : "");
     },
     "queued false, no flag"},
    {"UserFolderWithTrailingDotIsThatFolder",
     [](const Place& p) { QueueSetup(p, "AnnaS. "); },
     [](const Place& p) { return palm::Queue(p.work, 0); },
     "queued true, flag Install1",
     {"work/prefix", "work/prefix/user.reg", "work/prefix/drive_c/Program Files/Palm/AnnaS/"}},
    {"UserFolderOfDotsAndSpacesIsRefused", [](const Place& p) { QueueSetup(p, ". . "); },
     [](const Place& p) { return palm::Queue(p.work, 0); }, "queued false, no flag"},

    // The system's temporary folder, where a private working folder is made.
    {"TmpdirMissingIsNamedInTheError", [](const Place&) {},
     [](const Place& p) { return MakeTempFolder(p / "missing"); },
     "error: Fichier introuvable in {work}/missing"},
    {"TmpdirAFileIsNamedInTheError", [](const Place& p) { WriteFile(p / "afile", {}); },
     [](const Place& p) { return MakeTempFolder(p / "afile"); },
     "error: Nom de fichier incorrect in {work}/afile"},
    {"TmpdirEmptyMeansTmp", [](const Place&) {}, [](const Place&) { return MakeTempFolder(""); },
     "made in /tmp, removed"},

    // Palm Desktop's settings (user.reg).
    {"NoPalmDesktopKeysShowsTheBox",
     [](const Place& p) {
         palm::Install(p.work,
                       std::string(testing_support::kUserRegHead) +
                           std::string(testing_support::kUserRegTail),
                       UsersDat({{1, "Anna", "AnnaS"}}));
     },
     [](const Place& p) { return palm::Users(p.work); },
     "0 users; last 0; box \"" + kNotInstalled + "\""},
    {"SettingsNotARegistryShowTheBox",
     [](const Place& p) {
         palm::Install(p.work, "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\U.S. Robotics]\n",
                       UsersDat({{1, "Anna", "AnnaS"}}));
     },
     [](const Place& p) { return palm::Users(p.work); },
     "0 users; last 0; box \"" + kNotInstalled + "\""},
    {"EmptySettingsShowTheBox",
     [](const Place& p) {
         palm::Install(p.work, "", UsersDat({{1, "Anna", "AnnaS"}}));
     },
     [](const Place& p) { return palm::Users(p.work); },
     "0 users; last 0; box \"" + kNotInstalled + "\""},
    {"SettingsFifoShowsTheBoxWithoutWaiting",
     [](const Place& p) {
         palm::Install(p.work, "", UsersDat({{1, "Anna", "AnnaS"}}));
         fs::remove(palm::Prefix(p.work) / "user.reg");
         ::mkfifo((palm::Prefix(p.work) / "user.reg").c_str(), 0644);
     },
     [](const Place& p) { return palm::Users(p.work); },
     "0 users; last 0; box \"" + kNotInstalled + "\""},
    {"NoCoreKeyGivesNoUsers",
     [](const Place& p) {
         palm::Install(p.work, WithoutLines(palm::Settings(), {"Core]", "\"Path\""}),
                       UsersDat({{1, "Anna", "AnnaS"}}));
     },
     [](const Place& p) { return palm::Users(p.work); }, "0 users; last 0"},
    {"NoPathValueGivesNoUsers",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(PalmDesktopSetup().WithPath(std::nullopt)),
                       UsersDat({{1, "Anna", "AnnaS"}}));
     },
     [](const Place& p) { return palm::Users(p.work); }, "0 users; last 0"},
    {"PathLongerThan255GivesNoUsersAndSaysSo",
     [](const Place& p) {
         palm::Install(p.work,
                       palm::Settings(PalmDesktopSetup().WithPath("C:\\" + std::string(300, 'p'))),
                       UsersDat({{1, "Anna", "AnnaS"}}));
     },
     [](const Place& p) { return palm::Users(p.work); },
     "0 users; last 0; box \"Palm Desktop's folder (its Path setting) is longer than the 255 "
     "characters Palm Desktop reads: no Palm Desktop user can be read.\""},
    {"PathLineWithoutItsEndGivesNoUsers",
     [](const Place& p) {
         palm::Install(p.work, Replaced(palm::Settings(), "Palm\"\n", "Palm\n"),
                       UsersDat({{1, "Anna", "AnnaS"}}));
     },
     [](const Place& p) { return palm::Users(p.work); }, "0 users; last 0"},
    {"BrokenLinesAroundTheValuesAreSkipped",
     [](const Place& p) {
         palm::Install(
             p.work,
             Replaced(palm::Settings(PalmDesktopSetup().WithLastUserName("Ben")), "\"Path\"=",
                      "garbage\n[Unclosed key\n\"Bad\"=hex:zz\n\"NoEnd\"=\"x\n"
                      "\"Path\"="),
             UsersDat({{1, "Anna", "AnnaS"}, {3, "Ben", "BenS"}}));
     },
     [](const Place& p) { return palm::Users(p.work); },
     "2 users: 1 Anna in AnnaS, 3 Ben in BenS; last 1"},
    {"NoLastUserNameChoosesTheFirstUser",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(),
                       UsersDat({{1, "Anna", "AnnaS"}, {3, "Ben", "BenS"}}));
     },
     [](const Place& p) { return palm::Users(p.work); },
     "2 users: 1 Anna in AnnaS, 3 Ben in BenS; last 0"},
    {"LastUserNameAsADwordIsReadAsItsBytes",
     [](const Place& p) {
         palm::Install(p.work,
                       Replaced(palm::Settings(PalmDesktopSetup().WithLastUserName("x")),
                                "\"LastUserName\"=\"x\"", "\"LastUserName\"=dword:006e6542"),
                       UsersDat({{1, "Anna", "AnnaS"}, {3, "Ben", "BenS"}}));
     },
     [](const Place& p) { return palm::Users(p.work); },
     "2 users: 1 Anna in AnnaS, 3 Ben in BenS; last 1"},
    // The Path value is a Windows path, whatever it looks like: never the host file that its
    // text names taken as a host path ("<work>/host\users.dat", one name with a backslash).
    {"PathLikeAHostPathIsOnDriveC",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(PalmDesktopSetup().WithPath(p / "host")),
                       UsersDat({{1, "Anna", "AnnaS"}}));
         fs::copy_file(palm::Desktop(p.work) / "users.dat", p.work / "host\\users.dat");
     },
     [](const Place& p) { return palm::Users(p.work); }, "error: Fichier introuvable"},
    {"PathWithoutDriveOrRootIsOnDriveC",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(PalmDesktopSetup().WithPath("program files/PALM.")),
                       UsersDat({{1, "Anna", "AnnaS"}}));
     },
     [](const Place& p) { return palm::Users(p.work); }, "1 users: 1 Anna in AnnaS; last 0"},
    {"PathOnAServerShowsTheBox",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(PalmDesktopSetup().WithPath("\\\\server\\Palm")),
                       UsersDat({{1, "Anna", "AnnaS"}}));
     },
     [](const Place& p) { return palm::Users(p.work); },
     "0 users; last 0; box \"" + kNotInstalled + "\""},
    {"PathOnADriveWithoutLinkShowsTheBox",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(PalmDesktopSetup().WithPath("Q:\\Palm")),
                       UsersDat({{1, "Anna", "AnnaS"}}));
     },
     [](const Place& p) { return palm::Users(p.work); },
     "0 users; last 0; box \"" + kNotInstalled + "\""},
    {"PathWithAWildcardShowsTheBox",
     [](const Place& p) {
         palm::Install(p.work, palm::Settings(PalmDesktopSetup().WithPath("C:\\Pal?")),
                       UsersDat({{1, "Anna", "AnnaS"}}));
     },
     [](const Place& p) { return palm::Users(p.work); },
     "0 users; last 0; box \"" + kNotInstalled + "\""},
    {"PathAsBinaryGarbageIsAFileNotFound",
     [](const Place& p) {
         palm::Install(p.work,
                       Replaced(palm::Settings(), "\"Path\"=\"C:\\\\Program Files\\\\Palm\"",
                                "\"Path\"=hex:ff,fe,2f,00,41"),
                       UsersDat({{1, "Anna", "AnnaS"}}));
     },
     [](const Place& p) { return palm::Users(p.work); }, "error: Fichier introuvable"},
};

class HostileInput : public ::testing::TestWithParam<Row> {};

TEST_P(HostileInput, GivesItsOutcomeAndWritesOnlyWhereAllowed) {
    const Row& row = GetParam();
    logotest::ScratchFolder scratch;
    const Place place{scratch.path(), scratch.path() / "work"};
    fs::create_directory(place.work);
    // A folder beside the work folder, which no case may touch.
    fs::create_directory(place.root / "beside");
    if (row.dropRoot && ::geteuid() == 0) {
        // The child drops to an ordinary user so that file modes apply; it must reach the
        // work folder.
        fs::permissions(place.root, fs::perms::others_exec, fs::perm_options::add);
    }
    row.setup(place);

    const FolderSnapshot before(place.root);
    const std::string outcome =
        RunInChild([&] { return row.run(place); }, {.limit = row.limit, .dropRoot = row.dropRoot});

    std::string expected = row.expected;
    if (auto at = expected.find("{work}"); at != std::string::npos)
        expected.replace(at, 6, place.work.string());
    EXPECT_EQ(outcome, expected);

    std::set<std::string> unexpected;
    for (const std::string& changed : before.Changes(FolderSnapshot(place.root))) {
        const bool allowed = std::any_of(
            row.mayChange.begin(), row.mayChange.end(), [&](const std::string& allowed) {
                if (!allowed.ends_with('/'))
                    return changed == allowed;
                return changed + "/" == allowed || changed.starts_with(allowed);
            });
        if (!allowed)
            unexpected.insert(changed);
    }
    EXPECT_TRUE(unexpected.empty())
        << "written outside the allowed folders: " << ::testing::PrintToString(unexpected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace hostile
