// "Add to Palm" from end to end in the Qt window: the user box filled from a temporary Palm
// Desktop under a Wine prefix, the button and the user box wired to the model, the database
// queued into the chosen user's install folder with the user's install flag, nothing left
// behind and no file of the user's touched. The ways it stops are tested against the model
// (tests/form). Also draws the README's screenshot: window.png beside the test program, and
// docs/window.png itself when BRIVELINK_UPDATE_SCREENSHOT is set.
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <array>
#include <filesystem>
#include <string_view>
#include <variant>

#include "FormFixture.h"
#include "logo/LogoDatabase.h"
#include "logo/ReadLogo.h"
#include "platform/RunError.h"
#include "platform/wine/WineFiles.h"
#include "platform/wine/WineRegistry.h"
#include "support/FileBytes.h"
#include "support/PixelLogoFiles.h"
#include "support/TempWinePrefix.h"
#include "ui/Application.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PalmDesktopSetup;
using testing_support::TempPalmDesktop;

constexpr const char* kChooseUser = "Choose a Palm user in the Palm name box.";

bool Stripes(int x, int y) {
    return (x + y) % 3 == 0;
}
bool Frame(int x, int y) {
    return x == 0 || y == 0 || x == 71 || y == 13;
}
bool Checker(int x, int y) {
    return (x / 4 + y / 2) % 2 == 0;
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct PalmOptions {
    PalmDesktopSetup setup = PalmDesktopSetup().WithLastUserName("Ben");
    bool usersDat = true;
    bool userFolders = true;
    std::string logoFolder;  // the window's start folder; a folder of the test's own if empty
};

// A Palm Desktop with the users Anna (ID 1, folder AnnaS) and Ben (ID 3, folder BenS), Ben
// used last, a file of the user's named stripes.pdb in its folder, and the window made over
// it in a folder of logos. The window's temporary folders go to a folder of the test's own,
// so that what is left behind shows.
class PalmWindow {
public:
    explicit PalmWindow(const PalmOptions& options = {})
        : palm_(options.setup), settings_(palm_.Path()), files_(palm_.Path()) {
        if (options.usersDat) {
            palm_.WriteUsersDat(
                testing_support::UsersDat({{1, "Anna", "AnnaS"}, {3, "Ben", "BenS"}}));
        }
        if (options.userFolders) {
            palm_.MakeUserFolder("AnnaS");
            palm_.MakeUserFolder("BenS");
        }
        testing_support::WriteFileBytes(palm_.DesktopFolder() + "/stripes.pdb", "mine");
        logos.Write("stripes.nol", logo_files::OperatorLogo(Stripes, 244, 5));
        hadTemp_ = qEnvironmentVariableIsSet("TMPDIR");
        savedTemp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QByteArray::fromStdString(temp_.Path()));
        window = std::make_unique<FormFixture>(
            options.logoFolder.empty() ? logos.Path() : options.logoFolder,
            std::vector<std::string>{"/"}, [this](platform::MessageBoxService& boxes) {
                return std::make_unique<palmdesktop::TUserData>(
                    palmdesktop::DesktopServices{settings_, files_, boxes});
            });
    }
    ~PalmWindow() {
        window.reset();
        if (hadTemp_) {
            qputenv("TMPDIR", savedTemp_);
        } else {
            qunsetenv("TMPDIR");
        }
    }

    const TempPalmDesktop& Palm() const { return palm_; }
    fs::path InstallFolder(const std::string& user) const {
        return fs::path(palm_.DesktopFolder()) / user / "Install";
    }
    bool FlagRaised(int userId) const {
        return palm_.ReadUserReg().find("\"Install" + std::to_string(userId) +
                                        "\"=dword:00000001") != std::string::npos;
    }
    bool AnyFlagRaised() const {
        return palm_.ReadUserReg().find("\"Install") != std::string::npos;
    }
    QComboBox* Users() const { return window->Find<QComboBox>("AutoInstallComboBox"); }
    void ClickAdd() const {
        QTest::mouseClick(window->Find<QPushButton>("ButtonAdd"), Qt::LeftButton);
    }

    // Nothing of the window's is left in the temporary folder or the desktop folder, and the
    // user's own stripes.pdb there is untouched.
    bool LeftNothingBehind() const {
        std::vector<std::string> desktop = FolderEntries(palm_.DesktopFolder());
        std::erase_if(desktop, [](const std::string& name) { return name.ends_with('S'); });
        return FolderEntries(temp_.Path()).empty() &&
               desktop == std::vector<std::string>{"stripes.pdb", "users.dat"} &&
               testing_support::ReadFileBytes(palm_.DesktopFolder() + "/stripes.pdb") ==
                   std::vector<std::uint8_t>{'m', 'i', 'n', 'e'};
    }

    testing_support::TestFolder logos;
    std::unique_ptr<FormFixture> window;

private:
    TempPalmDesktop palm_;
    platform::WineRegistry settings_;
    platform::WineFiles files_;
    testing_support::TestFolder temp_;
    bool hadTemp_ = false;
    QByteArray savedTemp_;
};

logo::Logo OperatorLogo(const std::vector<std::uint8_t>& file) {
    return std::get<logo::Logo>(logo::ReadLogo(logo::LogoKind::kOperatorLogo, file, "logo.nol"));
}

}  // namespace

class AddToPalmTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::SetUpApplication(*qApp); }

    void userBoxListsTheUsersWithTheLastOneChosen() {
        PalmWindow palm;
        QCOMPARE(palm.Users()->count(), 2);
        QCOMPARE(palm.Users()->itemText(0), QString("Anna"));
        QCOMPARE(palm.Users()->itemText(1), QString("Ben"));
        QCOMPARE(palm.Users()->currentText(), QString("Ben"));
        QVERIFY(palm.Users()->isEnabled());
        QCOMPARE(palm.window->messages.shown.size(), std::size_t{0});
    }

    void addQueuesTheDatabaseForTheChosenUser() {
        PalmWindow palm;
        FormFixture& window = *palm.window;
        QVERIFY(window.ClickFile("stripes.nol"));

        palm.ClickAdd();

        QCOMPARE(window.messages.shown.size(), std::size_t{0});
        QCOMPARE(window.beeps, 1);
        const std::vector<std::uint8_t> queued =
            testing_support::ReadFileBytes(palm.InstallFolder("BenS") / "stripes.pdb");
        QCOMPARE(queued.size(), std::size_t{278});
        QCOMPARE(queued,
                 logo::EncodeLogoDatabase(OperatorLogo(logo_files::OperatorLogo(Stripes, 244, 5)),
                                          "stripes.nol", window.now));
        const std::vector<std::uint8_t> operatorFields(queued.begin() + 86, queued.begin() + 91);
        QCOMPARE(operatorFields, (std::vector<std::uint8_t>{0x01, 0x00, 0x00, 0xF4, 0x05}));
        QVERIFY(palm.FlagRaised(3));
        QVERIFY(!palm.FlagRaised(1));
        QVERIFY(FolderEntries(palm.InstallFolder("AnnaS")).empty());
        QVERIFY(palm.LeftNothingBehind());
        // The line below the button says so, naming the install folder in its tooltip: as Palm
        // Desktop names it, and on a second line the folder on this host's disk, where the
        // user would look for it.
        QLabel* outcome = window.Find<QLabel>("OutcomeLabel");
        QCOMPARE(outcome->text(), QString("stripes.pdb queued for Ben · 1 file waits"));
        const QStringList tipLines = outcome->toolTip().split('\n');
        QCOMPARE(tipLines.size(), 2);
        QCOMPARE(tipLines[0],
                 QString::fromLatin1(TempPalmDesktop::kDesktopPath) + "\\BenS\\Install");
        QVERIFY(tipLines[1].startsWith('/'));
        QVERIFY(fs::equivalent(fs::path(tipLines[1].toStdString()), palm.InstallFolder("BenS")));
        // The window is as it was, so the same logo can go to another user.
        QVERIFY(window.Button()->isEnabled());
        QCOMPARE(window.Caption(), QString("Brivelink - stripes.nol"));

        QTest::keyClick(palm.Users(), Qt::Key_Up);
        QCOMPARE(palm.Users()->currentText(), QString("Anna"));
        palm.ClickAdd();
        QCOMPARE(window.beeps, 2);
        QCOMPARE(testing_support::ReadFileBytes(palm.InstallFolder("AnnaS") / "stripes.pdb"),
                 queued);
        QVERIFY(palm.FlagRaised(1));
        QVERIFY(palm.LeftNothingBehind());
        QCOMPARE(outcome->text(), QString("stripes.pdb queued for Anna · 1 file waits"));

        // Another logo takes the line away.
        window.TypeAndEnter(QString::fromStdString(palm.window->Browsing().Directory()) +
                            "/stripes.nol");
        QCOMPARE(outcome->text(), QString());
        QCOMPARE(outcome->toolTip(), QString());
    }

    // Shift and Ctrl clicks choose many: Add to Palm queues every selected logo, each its own
    // database, with the flag raised for them all; the window stays on the focused logo.
    void addQueuesEveryLogoChosenWithShiftAndCtrl() {
        PalmWindow palm;
        FormFixture& window = *palm.window;
        const std::array<std::pair<const char*, std::vector<std::uint8_t>>, 3> more = {{
            {"checker.bmp", logo_files::Bitmap(72, 14, Checker)},
            {"frame.ngg", logo_files::GroupGraphic(Frame)},
            {"wide.nol", logo_files::OperatorLogo(Frame, 244, 91)},
        }};
        for (const auto& [name, bytes] : more)
            palm.logos.Write(name, bytes);
        window.TypeAndEnter("*.*");

        QVERIFY(window.ClickFile("checker.bmp"));
        QVERIFY(window.ClickFile("stripes.nol", Qt::ShiftModifier));
        QCOMPARE(window.Files()->SelectedLines(), (std::vector<int>{0, 1, 2}));
        QVERIFY(window.ClickFile("frame.ngg", Qt::ControlModifier));  // taken out
        QVERIFY(window.ClickFile("wide.nol", Qt::ControlModifier));
        QCOMPARE(window.Files()->SelectedLines(), (std::vector<int>{0, 2, 3}));
        QCOMPARE(window.Caption(), QString("Brivelink - wide.nol"));
        QVERIFY(window.PreviewShows(Frame));
        QVERIFY(window.Button()->isEnabled());

        palm.ClickAdd();

        QCOMPARE(window.messages.shown.size(), std::size_t{0});
        QCOMPARE(window.beeps, 1);
        QCOMPARE(FolderEntries(palm.InstallFolder("BenS")),
                 (std::vector<std::string>{"checker.pdb", "stripes.pdb", "wide.pdb"}));
        for (const auto& [logoName, database] :
             {std::pair{"stripes.nol", "stripes.pdb"}, {"wide.nol", "wide.pdb"}}) {
            const std::vector<std::uint8_t> file =
                testing_support::ReadFileBytes(palm.logos.Path(logoName));
            QCOMPARE(testing_support::ReadFileBytes(palm.InstallFolder("BenS") / database),
                     logo::EncodeLogoDatabase(OperatorLogo(file), logoName, window.now));
        }
        QVERIFY(palm.FlagRaised(3));
        QVERIFY(palm.LeftNothingBehind());
        QLabel* outcome = window.Find<QLabel>("OutcomeLabel");
        QCOMPARE(outcome->text(), QString("3 logos queued for Ben · 3 files wait"));
        const QStringList tipLines = outcome->toolTip().split('\n');
        QCOMPARE(tipLines.mid(2), (QStringList{"checker.pdb", "stripes.pdb", "wide.pdb"}));
    }

    // The keys choose many as the mouse does: Shift+arrows extend the selection from the line
    // with the focus, Ctrl+A takes every line and keeps the logo shown; an arrow alone goes
    // back to one line.
    void keysChooseMany() {
        PalmWindow palm;
        FormFixture& window = *palm.window;
        palm.logos.Write("checker.bmp", logo_files::Bitmap(72, 14, Checker));
        palm.logos.Write("frame.ngg", logo_files::GroupGraphic(Frame));
        window.TypeAndEnter("*.*");
        QVERIFY(window.ClickFile("checker.bmp"));
        ui::FileListBox* list = window.Files();

        QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(list->SelectedLines(), (std::vector<int>{0, 1}));
        QCOMPARE(window.Caption(), QString("Brivelink - frame.ngg"));
        QCOMPARE(window.Edit()->text(), QString("frame.ngg"));

        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(list->SelectedLines(), (std::vector<int>{0, 1, 2}));
        QCOMPARE(window.Browsing().SelectedLines(), (std::vector<int>{0, 1, 2}));
        QCOMPARE(window.Caption(), QString("Brivelink - frame.ngg"));

        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->SelectedLines(), (std::vector<int>{2}));
        QCOMPARE(window.Browsing().SelectedLines(), (std::vector<int>{2}));
        QCOMPARE(window.Caption(), QString("Brivelink - stripes.nol"));

        // Ctrl on the last selected line leaves it selected.
        QVERIFY(window.ClickFile("stripes.nol", Qt::ControlModifier));
        QCOMPARE(list->SelectedLines(), (std::vector<int>{2}));
        QCOMPARE(window.messages.shown.size(), std::size_t{0});
    }

    // Text typed into the user box counts when it is exactly a user's name; otherwise the
    // window asks for a user and queues nothing.
    void typedUserName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("queuedFor");
        QTest::newRow("exact name: that user") << "Anna"
                                               << "AnnaS";
        QTest::newRow("other case: no user") << "anna"
                                             << "";
        QTest::newRow("empty: no user") << ""
                                        << "";
    }
    void typedUserName() {
        QFETCH(QString, typed);
        QFETCH(QString, queuedFor);
        PalmWindow palm;
        FormFixture& window = *palm.window;
        QVERIFY(window.ClickFile("stripes.nol"));
        QLineEdit* edit = palm.Users()->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);

        palm.ClickAdd();

        if (queuedFor.isEmpty()) {
            QCOMPARE(window.messages.shown.size(), std::size_t{1});
            QCOMPARE(window.messages.shown[0].text, std::string(kChooseUser));
            QCOMPARE(window.messages.shown[0].caption, std::string("Brivelink"));
            QCOMPARE(window.messages.shown[0].flags, 0x30u);
            QCOMPARE(window.beeps, 0);
            QVERIFY(FolderEntries(palm.InstallFolder("AnnaS")).empty());
            QVERIFY(FolderEntries(palm.InstallFolder("BenS")).empty());
            QVERIFY(!palm.AnyFlagRaised());
        } else {
            QCOMPARE(window.messages.shown.size(), std::size_t{0});
            QCOMPARE(window.beeps, 1);
            QCOMPARE(FolderEntries(palm.InstallFolder(queuedFor.toStdString())),
                     std::vector<std::string>{"stripes.pdb"});
            QCOMPARE(palm.Users()->currentIndex(), 0);
            QVERIFY(palm.FlagRaised(1));
        }
        QVERIFY(palm.LeftNothingBehind());
    }

    // A failed add says why in a warning box, in the command line's words, and leaves the
    // queue and the flags as they were.
    void failedAddSaysWhy_data() {
        QTest::addColumn<bool>("hotSyncKey");
        QTest::addColumn<bool>("userFolders");
        QTest::addColumn<QString>("why");  // "%f": the install folder's host path
        QTest::newRow("no HotSync Manager key")
            << false << true
            << "the install flag could not be raised (HotSync Manager's settings are missing); "
               "stripes.pdb was taken out of the install folder again";
        QTest::newRow("user folder missing")
            << true << false
            << QString::fromStdString(platform::FileCreateError("%f/stripes.pdb").what());
    }
    void failedAddSaysWhy() {
        QFETCH(bool, hotSyncKey);
        QFETCH(bool, userFolders);
        QFETCH(QString, why);
        PalmOptions options;
        if (!hotSyncKey)
            options.setup.WithoutHotSyncKey();
        options.userFolders = userFolders;
        PalmWindow palm(options);
        FormFixture& window = *palm.window;
        QVERIFY(window.ClickFile("stripes.nol"));

        palm.ClickAdd();

        const std::string folder = std::string(TempPalmDesktop::kDesktopPath) + "\\BenS\\Install";
        why.replace(
            "%f", QString::fromStdString(platform::WineFiles(palm.Palm().Path()).HostPath(folder)));
        QCOMPARE(window.messages.shown.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(window.messages.shown[0].text),
                 "stripes.nol: could not queue stripes.pdb for Ben in " +
                     QString::fromStdString(folder) + ": " + why + ".");
        QCOMPARE(window.messages.shown[0].caption, std::string("Brivelink"));
        QCOMPARE(window.messages.shown[0].flags, 0x30u);
        QCOMPARE(window.beeps, 0);
        QVERIFY(FolderEntries(palm.InstallFolder("BenS")).empty());
        QVERIFY(!palm.AnyFlagRaised());
        QCOMPARE(window.Find<QLabel>("OutcomeLabel")->text(), QString());
        QVERIFY(palm.LeftNothingBehind());
    }

    // The README's picture: the window with an operator logo loaded, its network named and the
    // logo queued for the Palm user chosen. The folder has a fixed name so that the picture is
    // the same on every run; a lock keeps parallel runs apart.
    void screenshotOfTheWindowWithALogo() {
        const QString base = QDir::temp().filePath("brivelink-docs");
        QLockFile lock(base + ".lock");
        QVERIFY(lock.lock());
        QDir(base).removeRecursively();
        QVERIFY(QDir().mkpath(base + "/Logos"));
        const std::string logos = (base + "/Logos").toStdString();
        testing_support::WriteFileBytes(logos + "/brivelink.nol", logo_files::BrivelinkLogo());
        testing_support::WriteFileBytes(logos + "/group.ngg", logo_files::GroupGraphic(Stripes));
        testing_support::WriteFileBytes(logos + "/operator.nol",
                                        logo_files::OperatorLogo(Stripes, 244, 5));
        testing_support::WriteFileBytes(logos + "/phone.bmp", logo_files::Bitmap(72, 14, Stripes));
        PalmOptions options;
        options.logoFolder = logos;
        PalmWindow palm(options);
        FormFixture& window = *palm.window;
        QVERIFY(window.ClickFile("brivelink.nol"));
        QVERIFY(window.Button()->isEnabled());
        palm.ClickAdd();
        QCOMPARE(window.Find<QLabel>("OutcomeLabel")->text(),
                 QString("brivelink.pdb queued for Ben · 1 file waits"));
        QCOMPARE(window.Find<QLabel>("NetworkLabel")->text(),
                 QString("MCC 244 · MNC 91\nTelia, Finland"));

        const QImage shot = window.form->grab().toImage();
        QDir(base).removeRecursively();
        QCOMPARE(shot.size(), QSize(528, 452));
        const QString target = qEnvironmentVariableIsSet("BRIVELINK_UPDATE_SCREENSHOT")
                                   ? QStringLiteral(BRIVELINK_SOURCE_DIR) + "/docs/window.png"
                                   : QCoreApplication::applicationDirPath() + "/window.png";
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        QVERIFY(shot.save(target, "PNG"));
    }
};

QTEST_MAIN(AddToPalmTest)
#include "AddToPalmTest.moc"
