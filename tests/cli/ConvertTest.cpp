#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CliTest.h"

namespace cli_test {
namespace {

namespace fs = std::filesystem;

// 2001-09-09 01:46:40 UTC; 3082844800 = 0xB7C07A80 seconds after 1904-01-01 00:00:00.
const EnvChange kEpoch{"SOURCE_DATE_EPOCH", "1000000000"};
constexpr std::uint32_t kPalmDateUtc = 0xB7C07A80;

using ConvertTest = CliTest;

TEST_F(ConvertTest, EachKindGivesTheHandAssembledDatabaseNextToTheLogo) {
    struct Case {
        const char* name;
        const char* logo;
        Bytes file;
        const char* tz;  // POSIX TZ strings need no time zone database
        const char* database;
        Bytes expected;
    };
    const Case cases[] = {
        {"group graphic in UTC", "logos/group.ngg", GroupGraphicFile(kPalmPicture), "UTC0",
         "logos/group.pdb", ExpectedDatabase("group", kPalmPicture, false, 0, 0, kPalmDateUtc)},
        {"operator logo two hours east", "logos/op.nol", OperatorLogoFile(kPalmPicture, 244, 5),
         "EET-2", "logos/op.pdb",
         ExpectedDatabase("op", kPalmPicture, true, 244, 5, kPalmDateUtc + 2 * 3600)},
        {"bitmap five hours west", "logos/bitmap.bmp", BitmapFile(kPalmPicture), "EST5",
         "logos/bitmap.pdb",
         ExpectedDatabase("bitmap", kPalmPicture, false, 0, 0, kPalmDateUtc - 5 * 3600)},
    };
    fs::create_directories(dir_ / "logos");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir_ / c.logo, c.file);
        CliResult result = Run({"convert", c.logo}, {kEpoch, {"TZ", c.tz}});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(ReadFileBytes(dir_ / c.database), c.expected);
    }
}

// --to writes the phone tools' files next to the logo, named after it; each is compared with
// the file built byte by byte as the tools lay it out.
TEST_F(ConvertTest, ToWritesEachFormatNamedAfterTheLogo) {
    struct Case {
        const char* to;
        const char* written;
        Bytes expected;
    };
    const Case cases[] = {
        {"nlm", "op.nlm", logo_files::LogoManagerFile(kPalmPicture, {.type = 0})},
        {"otb", "op.otb", logo_files::OtaBitmapFile(kPalmPicture)},
        {"wbmp", "op.wbmp", logo_files::WapBitmapFile(kPalmPicture)},
        {"bmp", "op.bmp", BitmapFile(kPalmPicture)},
        {"pdb", "op.pdb", ExpectedDatabase("op", kPalmPicture, true, 244, 91, kPalmDateUtc)},
    };
    WriteBytes(dir_ / "op.nol", OperatorLogoFile(kPalmPicture, 244, 91));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        CliResult result = Run({"convert", "op.nol", "--to", c.to}, {kEpoch, {"TZ", "UTC0"}});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(ReadFileBytes(dir_ / c.written), c.expected);
    }
    // Back from a Nokia file: the picture as it was, with the codes --network gives.
    CliResult back = Run({"convert", "op.nlm", "--to", "nol", "--network", "244-91", "-o", "back"});
    EXPECT_EQ(back.status, 0) << back.err;
    const Bytes nol = ReadFileBytes(dir_ / "back/op.nol");
    const Bytes original = OperatorLogoFile(kPalmPicture, 244, 91);
    ASSERT_EQ(nol.size(), original.size());
    EXPECT_EQ(Bytes(nol.begin() + 6, nol.begin() + 10),
              Bytes(original.begin() + 6, original.begin() + 10));
    EXPECT_EQ(Bytes(nol.begin() + 20, nol.end()), Bytes(original.begin() + 20, original.end()));
}

// A logo database converts back out to every format: its picture as the file had it, and an
// operator record's codes in the operator logo; a group graphic's record has no codes to give.
TEST_F(ConvertTest, ADatabaseConvertsBackToEveryFormat) {
    WriteBytes(dir_ / "op.pdb", ExpectedDatabase("op", kPalmPicture, true, 244, 91, kPalmDateUtc));
    WriteBytes(dir_ / "group.pdb",
               ExpectedDatabase("group", kPalmPicture, false, 0, 0, kPalmDateUtc));
    struct Case {
        const char* to;
        const char* written;
        Bytes expected;
    };
    const Case cases[] = {
        {"nlm", "op.nlm", logo_files::LogoManagerFile(kPalmPicture, {.type = 0})},
        {"otb", "op.otb", logo_files::OtaBitmapFile(kPalmPicture)},
        {"wbmp", "op.wbmp", logo_files::WapBitmapFile(kPalmPicture)},
        {"bmp", "op.bmp", BitmapFile(kPalmPicture)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        CliResult result = Run({"convert", "op.pdb", "--to", c.to, "-o", "out"});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(ReadFileBytes(dir_ / "out" / c.written), c.expected);
    }

    CliResult nolResult = Run({"convert", "op.pdb", "--to", "nol", "-o", "out"});
    EXPECT_EQ(nolResult.status, 0) << nolResult.err;
    const Bytes nol = ReadFileBytes(dir_ / "out/op.nol");
    const Bytes original = OperatorLogoFile(kPalmPicture, 244, 91);
    ASSERT_EQ(nol.size(), original.size());
    EXPECT_EQ(Bytes(nol.begin() + 6, nol.begin() + 10),
              Bytes(original.begin() + 6, original.begin() + 10));
    EXPECT_EQ(Bytes(nol.begin() + 20, nol.end()), Bytes(original.begin() + 20, original.end()));

    CliResult ngg = Run({"convert", "group.pdb", "--to", "ngg", "-o", "out"});
    EXPECT_EQ(ngg.status, 0) << ngg.err;
    const Bytes group = ReadFileBytes(dir_ / "out/group.ngg");
    const Bytes groupOriginal = GroupGraphicFile(kPalmPicture);
    ASSERT_EQ(group.size(), groupOriginal.size());
    EXPECT_EQ(Bytes(group.begin() + 16, group.end()),
              Bytes(groupOriginal.begin() + 16, groupOriginal.end()));
    CliResult noCodes = Run({"convert", "group.pdb", "--to", "nol", "-o", "out"});
    EXPECT_EQ(noCodes.status, 1);
    EXPECT_EQ(noCodes.err,
              "brivelink-cli: group.pdb: an operator logo needs its network: give "
              "--network MCC-MNC\n");
    EXPECT_FALSE(fs::exists(dir_ / "out/group.nol"));
}

// A network comes from an operator logo or from --network; a Nokia file or a group graphic
// alone gives a database without one. Codes an operator logo cannot carry are refused before
// anything is written.
TEST_F(ConvertTest, TheNetworkComesFromTheOperatorLogoOrFromTheOption) {
    WriteBytes(dir_ / "group.ngg", GroupGraphicFile(kPalmPicture));
    WriteBytes(dir_ / "caller.nlm", logo_files::LogoManagerFile(kPalmPicture));
    WriteBytes(dir_ / "tmobile.nol", OperatorLogoFile(kPalmPicture, 310, 260));
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* written;
        std::optional<Bytes> expected;  // nothing: the file must not exist
        std::string err;
    };
    const Case cases[] = {
        {"group graphic with --network",
         {"convert", "group.ngg", "--network", "244-91", "-o", "a"},
         "a/group.pdb",
         ExpectedDatabase("group", kPalmPicture, true, 244, 91, kPalmDateUtc),
         ""},
        {"logo manager file, no network",
         {"convert", "caller.nlm", "-o", "b"},
         "b/caller.pdb",
         ExpectedDatabase("caller", kPalmPicture, false, 0, 0, kPalmDateUtc),
         ""},
        {"three-digit MNC of an operator logo",
         {"convert", "tmobile.nol", "-o", "c"},
         "c/tmobile.pdb",
         std::nullopt,
         "brivelink-cli: tmobile.nol: MNC 260 is above 255, the largest an operator logo can "
         "carry\n"},
        {"operator logo file without a network",
         {"convert", "group.ngg", "--to", "nol", "-o", "d"},
         "d/group.nol",
         std::nullopt,
         "brivelink-cli: group.ngg: an operator logo needs its network: give --network MCC-MNC\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CliResult result = Run(c.args, {kEpoch, {"TZ", "UTC0"}});
        EXPECT_EQ(result.status, c.expected ? 0 : 1);
        EXPECT_EQ(result.err, c.err);
        if (c.expected)
            EXPECT_EQ(ReadFileBytes(dir_ / c.written), *c.expected);
        else
            EXPECT_FALSE(fs::exists(dir_ / c.written));
    }
}

TEST_F(ConvertTest, BatchReportsEachBadFileAndConvertsTheRest) {
    fs::create_directories(dir_ / "in");
    fs::create_directories(dir_ / "out");
    WriteBytes(dir_ / "in/full.ngg", GroupGraphicFile(kPalmPicture));
    WriteBytes(dir_ / "in/wrong.bmp", logo_files::Truncated(BitmapFile(kPalmPicture), 200));
    WriteBytes(dir_ / "in/notes.txt", {'h', 'i'});
    // Two rows of pixels only, read after full.ngg: not a logo, and nothing of full.ngg in it.
    WriteBytes(dir_ / "in/short.ngg",
               logo_files::Truncated(GroupGraphicFile(kPalmPicture), 16 + 2 * 72));
    // Same base name as full.ngg, so the same database name in out/.
    WriteBytes(dir_ / "in/full.nol", OperatorLogoFile(kPalmPicture, 1, 2));

    CliResult result = Run({"convert", "in/full.ngg", "in/wrong.bmp", "in/missing.nol",
                            "in/notes.txt", "in/short.ngg", "in/full.nol", "-o", "out"},
                           {kEpoch, {"TZ", "UTC0"}});

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(
        result.err,
        "brivelink-cli: in/wrong.bmp: Invalid file : wrong.bmp has 200 bytes. Needed : 230 bytes\n"
        "brivelink-cli: in/missing.nol: Impossible d'ouvrir le fichier in/missing.nol\n"
        "brivelink-cli: in/notes.txt: not a logo file (the name must end in .ngg, .nol, "
        ".bmp, .nlm, .otb, .wbmp, .png, .gif, .jpg, .jpeg or .pdb)\n"
        "brivelink-cli: in/short.ngg: Invalid file : short.ngg has 160 bytes. Needed : 1024 "
        "bytes\n"
        "brivelink-cli: in/full.nol: out/full.pdb is already the database of in/full.ngg\n");

    EXPECT_EQ(ReadFileBytes(dir_ / "out/full.pdb"),
              ExpectedDatabase("full", kPalmPicture, false, 0, 0, kPalmDateUtc));
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(dir_ / "out")) {
        written.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(written, ::testing::UnorderedElementsAre("full.pdb"));
    EXPECT_FALSE(fs::exists(dir_ / "in/full.pdb"));
}

TEST_F(ConvertTest, AMissingOutputFolderIsMadeAndOneThatCannotBeIsReportedOnce) {
    WriteBytes(dir_ / "a.ngg", GroupGraphicFile(kPalmPicture));
    WriteBytes(dir_ / "b.ngg", GroupGraphicFile(kPalmPicture));
    CliResult made = Run({"convert", "a.ngg", "b.ngg", "-o", "out/new/"}, {kEpoch, {"TZ", "UTC0"}});
    EXPECT_EQ(made.status, 0);
    EXPECT_EQ(made.err, "");
    EXPECT_EQ(ReadFileBytes(dir_ / "out/new/a.pdb"),
              ExpectedDatabase("a", kPalmPicture, false, 0, 0, kPalmDateUtc));
    EXPECT_TRUE(fs::exists(dir_ / "out/new/b.pdb"));

    WriteBytes(dir_ / "file", {'x'});
    CliResult blocked = Run({"convert", "a.ngg", "b.ngg", "-o", "file/out"});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.err, "brivelink-cli: file/out: Nom de fichier incorrect\n");
    EXPECT_FALSE(fs::exists(dir_ / "a.pdb"));
}

// The output folder is made for the first database written: a run that writes none leaves no
// folder behind, and a file in the folder's place is refused before any logo is read.
TEST_F(ConvertTest, NoOutputFolderIsMadeWhenNoDatabaseIsWritten) {
    WriteBytes(dir_ / "short.ngg", logo_files::Truncated(GroupGraphicFile(kPalmPicture), 100));
    WriteBytes(dir_ / "notes.txt", {'h', 'i'});
    WriteBytes(dir_ / "big.nol", OperatorLogoFile(kPalmPicture, 310, 260));
    WriteBytes(dir_ / "a.ngg", GroupGraphicFile(kPalmPicture));
    WriteBytes(dir_ / "taken", {'x'});
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err;
        const char* folder;  // must not exist afterwards, or stay a file
    };
    const Case cases[] = {
        {"no logo can be read",
         {"convert", "missing.nol", "short.ngg", "notes.txt", "-o", "out1"},
         "brivelink-cli: missing.nol: Impossible d'ouvrir le fichier missing.nol\n"
         "brivelink-cli: short.ngg: Invalid file : short.ngg has 100 bytes. Needed : 1024 "
         "bytes\n"
         "brivelink-cli: notes.txt: not a logo file (the name must end in .ngg, .nol, .bmp, "
         ".nlm, .otb, .wbmp, .png, .gif, .jpg, .jpeg or .pdb)\n",
         "out1"},
        {"a logo read but refused before it is written",
         {"convert", "big.nol", "-o", "out2/deeper"},
         "brivelink-cli: big.nol: MNC 260 is above 255, the largest an operator logo can carry\n",
         "out2"},
        {"-o names a file",
         {"convert", "a.ngg", "-o", "taken"},
         "brivelink-cli: taken: a file, not a folder\n",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CliResult result = Run(c.args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.err);
        if (c.folder != nullptr) {
            EXPECT_FALSE(fs::exists(dir_ / c.folder));
        }
    }
    EXPECT_TRUE(fs::is_regular_file(dir_ / "taken"));
    EXPECT_FALSE(fs::exists(dir_ / "a.pdb"));
}

// A database that would replace a file named on the command line is refused, however the
// paths lead to it; the logo is left as it was.
TEST_F(ConvertTest, AnOutputThatIsAnInputIsRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> files;  // converted in this order
        std::function<void()> setup;     // after the logos are written
        std::string err;
    };
    const Case cases[] = {
        {"a logo named like its own database",
         {"self/logo.nggpdb"},
         [] {},
         "brivelink-cli: self/logo.nggpdb: self/logo.nggpdb is the logo file itself, which is "
         "not replaced\n"},
        {"a database named like a later input",
         {"self/a.ngg", "self/a.pdb"},
         [] {},
         "brivelink-cli: self/a.ngg: self/a.pdb is the input file self/a.pdb, which is not "
         "replaced\n"
         "brivelink-cli: self/a.pdb: Invalid file : a.pdb, type 1111 creator 1111: not a logo "
         "database. Needed : type Icon creator Sorv\n"},
        {"a database that is a hard link to the logo",
         {"self/logo.ngg", "self/hard.ngg"},
         [this] { fs::create_hard_link(dir_ / "self/logo.ngg", dir_ / "self/hard.pdb"); },
         "brivelink-cli: self/hard.ngg: self/hard.pdb is the input file self/logo.ngg, which is "
         "not replaced\n"},
        {"a database that is a symbolic link to the logo",
         {"self/logo.ngg", "self/soft.ngg"},
         [this] { fs::create_symlink("logo.ngg", dir_ / "self/soft.pdb"); },
         "brivelink-cli: self/soft.ngg: self/soft.pdb is the input file self/logo.ngg, which is "
         "not replaced\n"},
    };
    const Bytes logo = GroupGraphicFile(kPalmPicture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ / "self");
        fs::create_directories(dir_ / "self");
        for (const std::string& file : c.files)
            WriteBytes(dir_ / file, logo);
        c.setup();
        std::vector<std::string> args = {"convert"};
        args.insert(args.end(), c.files.begin(), c.files.end());
        CliResult result = Run(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.err);
        for (const std::string& file : c.files)
            EXPECT_EQ(ReadFileBytes(dir_ / file), logo) << file;
    }
}

// Two logos of one database: the first is written, the second reported, whatever the spelling
// of their paths.
TEST_F(ConvertTest, TwoLogosOfOneDatabaseAreCaughtHoweverTheirPathsAreWritten) {
    struct Case {
        const char* name;
        const char* cwd;  // below the test's folder
        std::vector<std::string> args;
        std::string err;
        const char* database;  // below the test's folder, written from the first logo
    };
    const Case cases[] = {
        {"through the parent folder",
         "co",
         {"convert", "a.ngg", "../co/a.nol"},
         "brivelink-cli: ../co/a.nol: ../co/a.pdb is already the database of a.ngg\n",
         "co/a.pdb"},
        {"through a linked folder",
         ".",
         {"convert", "co/a.ngg", "link/a.nol"},
         "brivelink-cli: link/a.nol: link/a.pdb is already the database of co/a.ngg\n",
         "co/a.pdb"},
        {"one logo given twice",
         "co",
         {"convert", "a.ngg", "./a.ngg"},
         "brivelink-cli: ./a.ngg: ./a.pdb is already the database of a.ngg\n",
         "co/a.pdb"},
        {"into an output folder given through a link",
         ".",
         {"convert", "co/a.ngg", "co/a.nol", "-o", "link"},
         "brivelink-cli: co/a.nol: link/a.pdb is already the database of co/a.ngg\n",
         "co/a.pdb"},
        {"a second pair after the first",
         "co",
         {"convert", "a.ngg", "a.nol", "b.ngg", "b.nol"},
         "brivelink-cli: a.nol: a.pdb is already the database of a.ngg\n"
         "brivelink-cli: b.nol: b.pdb is already the database of b.ngg\n",
         "co/a.pdb"},
    };
    fs::create_directories(dir_ / "co");
    fs::create_directory_symlink("co", dir_ / "link");
    WriteBytes(dir_ / "co/a.ngg", GroupGraphicFile(kPalmPicture));
    WriteBytes(dir_ / "co/a.nol", OperatorLogoFile(kPalmPicture, 244, 5));
    fs::copy_file(dir_ / "co/a.ngg", dir_ / "co/b.ngg");
    fs::copy_file(dir_ / "co/a.nol", dir_ / "co/b.nol");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ / "co/a.pdb");
        fs::remove(dir_ / "co/b.pdb");
        CliResult result = RunCli(c.args, dir_ / c.cwd, root_ / "output", {kEpoch, {"TZ", "UTC0"}});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(ReadFileBytes(dir_ / c.database),
                  ExpectedDatabase("a", kPalmPicture, false, 0, 0, kPalmDateUtc));
    }
}

// Names of the files in a folder, for what a run left behind.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A write beyond the file size limit (ulimit -f) fails as on a full disk: the program reports
// it and goes on, rather than being ended by SIGXFSZ, and leaves neither a part of a database
// nor a temporary file; an older database keeps its bytes.
TEST_F(ConvertTest, AFileSizeLimitFailsWithDiskFullAndLeavesNothingBehind) {
    WriteBytes(dir_ / "new.ngg", GroupGraphicFile(kPalmPicture));
    WriteBytes(dir_ / "old.ngg", GroupGraphicFile(kPalmPicture));
    const Bytes older = {'o', 'l', 'd'};
    WriteBytes(dir_ / "old.pdb", older);

    CliResult result = Run({"convert", "new.ngg", "old.ngg"}, {}, {.fileSizeLimit = 200});

    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "brivelink-cli: new.ngg: Disque plein\n"
              "brivelink-cli: old.ngg: Disque plein\n");
    EXPECT_EQ(ReadFileBytes(dir_ / "old.pdb"), older);
    EXPECT_THAT(Names(dir_), ::testing::UnorderedElementsAre("new.ngg", "old.ngg", "old.pdb"));
}

// The temporary file that replaces an older database is named no longer than the database,
// so logo names up to the longest a file system takes convert.
TEST_F(ConvertTest, LogoNamesUpToTheLongestFileNameConvertOverAnOlderDatabase) {
    for (std::size_t length : {241u, 242u, 255u}) {
        SCOPED_TRACE(length);
        const std::string base(length - 4, 'n');
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteBytes(dir_ / (base + ".ngg"), GroupGraphicFile(kPalmPicture));
        WriteBytes(dir_ / (base + ".pdb"), {'o', 'l', 'd'});
        CliResult result = Run({"convert", base + ".ngg"}, {kEpoch, {"TZ", "UTC0"}});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(ReadFileBytes(dir_ / (base + ".pdb")),
                  ExpectedDatabase(base.substr(0, 30), kPalmPicture, false, 0, 0, kPalmDateUtc));
        EXPECT_EQ(Names(dir_).size(), 2u);
    }
}

}  // namespace
}  // namespace cli_test
