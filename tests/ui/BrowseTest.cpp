// The browsing controls apart from the window: masks, folder listing, drives, the typed-path
// rules of the file list and its click semantics.
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "TestFolder.h"
#include "platform/RunError.h"
#include "support/RecordingMessageBox.h"
#include "ui/DirectoryListBox.h"
#include "ui/DirectoryScan.h"
#include "ui/FileListBox.h"
#include "ui/FileMask.h"
#include "ui/MountedDrives.h"
#include "ui/Paths.h"
#include "ui/WorkingDirectory.h"

namespace {

constexpr const char* kLogoMask = "*.ngg;*.nol;*.bmp";

std::vector<std::string> Strings(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& s : list) {
        out.push_back(s.toStdString());
    }
    return out;
}

// A directory list and a file list linked as in the window, in a folder holding a.nol,
// b.ngg, c.txt and sub/d.bmp, with a.nol selected.
struct LinkedLists {
    LinkedLists() : guard(messages), directories(guard), files(guard) {
        folder.Write("a.nol");
        folder.Write("b.ngg");
        folder.Write("c.txt");
        folder.MakeFolder("sub");
        folder.Write("sub/d.bmp");
        files.SetFileEdit(&edit);
        files.SetMask(kLogoMask);
        directories.SetFileList(&files);
        directories.SetDirectory(folder.Path());
        files.SetFileName("a.nol");
    }
    std::string SelectedName() const {
        const int index = files.ItemIndex();
        return index < 0 ? std::string() : files.Items()[static_cast<std::size_t>(index)];
    }

    WorkingDirectoryKeeper keeper;
    TestFolder folder;
    testsupport::RecordingMessageBox messages;
    ui::EventGuard guard;
    QLineEdit edit;
    ui::DirectoryListBox directories;
    ui::FileListBox files;
};

}  // namespace

class BrowseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName("Brivelink"); }

    void maskMatching_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("one of three patterns") << kLogoMask << "logo.nol" << true;
        QTest::newRow("letters in any case") << kLogoMask << "LOGO.NgG" << true;
        QTest::newRow("longer extension: no") << kLogoMask << "logo.nggx" << false;
        QTest::newRow("extension inside: no") << kLogoMask << "logo.bmp.txt" << false;
        QTest::newRow("star-dot-star takes a name without dot") << "*.*"
                                                                << "README" << true;
        QTest::newRow("question mark: one character") << "a?c.bmp"
                                                      << "abc.bmp" << true;
        QTest::newRow("question mark: not zero characters") << "a?c.bmp"
                                                            << "ac.bmp" << false;
        QTest::newRow("question mark: one UTF-8 character") << "a?c.bmp"
                                                            << "aéc.bmp" << true;
        QTest::newRow("star backtracks") << "*ab*ab"
                                         << "abxabab" << true;
        QTest::newRow("star must end on pattern end") << "*a*b"
                                                      << "xaxxbc" << false;
        QTest::newRow("empty patterns skipped") << ";;*.nol;"
                                                << "x.nol" << true;
        QTest::newRow("empty mask matches nothing") << ""
                                                    << "x" << false;
    }
    void maskMatching() {
        QFETCH(QString, mask);
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(ui::FileMask(mask.toStdString()).Matches(name.toStdString()), matches);
    }

    void listingShowsVisibleFilesAndFoldersSortedByName() {
        TestFolder folder;
        for (const char* name : {"b.nol", "A.ngg", "c.BMP", "B.nol", ".hidden.nol", "notes.txt"}) {
            folder.Write(name);
        }
        folder.MakeFolder("folder.nol");
        folder.MakeFolder("Docs");
        folder.MakeFolder(".git");
        QVERIFY(symlink("A.ngg", folder.Path("link.ngg").c_str()) == 0);
        QVERIFY(symlink("missing", folder.Path("dangling.ngg").c_str()) == 0);
        QVERIFY(symlink("Docs", folder.Path("linked").c_str()) == 0);
        QVERIFY(mkfifo(folder.Path("pipe.nol").c_str(), 0600) == 0);

        QCOMPARE(ui::ListFiles(folder.Path(), ui::FileMask(kLogoMask)),
                 Strings({"A.ngg", "B.nol", "b.nol", "c.BMP", "link.ngg"}));
        QCOMPARE(ui::ListSubdirectories(folder.Path()), Strings({"Docs", "folder.nol", "linked"}));
        QVERIFY(ui::ListFiles(folder.Path("absent"), ui::FileMask("*.*")).empty());
    }

    // Names by ASCII letters in any case, ties by their bytes; long names share their first
    // eight bytes, or differ in them by case only.
    void nameOrderIgnoresAsciiCase() {
        const std::vector<std::string> ordered = {
            "a",
            "B",
            "b",
            "ba",
            "logo_number_A.nol",
            "LOGO_NUMBER_b.nol",
            "logo_number_b.nol",
            "logo_number_b.nol2",
            "OPERATOR_logo.nol",
            "operator_LOGO.nol",
            "operator_logo.nol",
        };
        for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
            QVERIFY2(ui::NameLess(ordered[i], ordered[i + 1]), ordered[i].c_str());
            QVERIFY2(!ui::NameLess(ordered[i + 1], ordered[i]), ordered[i].c_str());
        }
        QVERIFY(!ui::NameLess("same name", "same name"));
    }

    void drivesAreBrowsableVolumesRootFirst() {
        const std::vector<ui::MountEntry> mounts = {
            {"/dev/sdb1", "/media/usb", "vfat"},
            {"proc", "/proc", "proc"},
            {"/dev/sda1", "/", "ext4"},
            {"tmpfs", "/tmp", "tmpfs"},
            {"server:/export", "/net/share", "nfs4"},
            {"/dev/sda2", "/boot/efi", "vfat"},
            {"/dev/sdc1", "/run/media/ann/CARD", "exfat"},
            {"/dev/sdd1", "/run/user/1000/doc", "ext4"},
            {"/dev/sda1", "/etc/hosts", "ext4"},
            {"/dev/sdb1", "/media/usb", "vfat"},
        };
        auto isFolder = [](const std::string& path) { return path != "/etc/hosts"; };
        QCOMPARE(ui::BrowsableDrives(mounts, isFolder),
                 Strings({"/", "/media/usb", "/net/share", "/run/media/ann/CARD"}));

        const std::vector<std::string> drives = Strings({"/", "/media/usb", "/media/usb2"});
        QCOMPARE(ui::DriveIndexOf(drives, "/media/usb/a"), std::size_t{1});
        QCOMPARE(ui::DriveIndexOf(drives, "/media/usb2"), std::size_t{2});
        QCOMPARE(ui::DriveIndexOf(drives, "/media/usb3"), std::size_t{0});
    }

    void absolutePath_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");
        QTest::newRow("relative") << "docs/logos"
                                  << "/home/ann/docs/logos";
        QTest::newRow("absolute") << "/tmp"
                                  << "/tmp";
        QTest::newRow("dots and doubled separators") << "a//./b/../c/"
                                                     << "/home/ann/a/c";
        QTest::newRow("above the root stays at the root") << "../../../.."
                                                          << "/";
    }
    void absolutePath() {
        QFETCH(QString, text);
        QFETCH(QString, path);
        QCOMPARE(ui::AbsolutePath("/home/ann", text.toStdString()), path.toStdString());
    }

    // The typed-text rules, starting each time in a folder with a.nol selected.
    void typedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("changeEvents");
        QTest::addColumn<QString>("error");
        const QString m = kLogoMask;
        QTest::newRow("empty: nothing") << ""
                                        << "" << m << "a.nol" << 0 << "";
        QTest::newRow("selected full name in other case: nothing") << "{ROOT}/A.NOL"
                                                                   << "" << m << "a.nol" << 0 << "";
        QTest::newRow("shown folder in other case: nothing") << "{ROOT}"
                                                             << "" << m << "a.nol" << 0 << "";
        QTest::newRow("mask: new mask, nothing selected") << "*.txt"
                                                          << ""
                                                          << "*.txt"
                                                          << "" << 1 << "";
        QTest::newRow("listed file: selected") << "b.ngg"
                                               << "" << m << "b.ngg" << 1 << "";
        QTest::newRow("file the mask hides: mask becomes its name") << "c.txt"
                                                                    << ""
                                                                    << "c.txt"
                                                                    << "c.txt" << 1 << "";
        QTest::newRow("file in another folder: moved and selected")
            << "{root}/sub/d.bmp"
            << "sub" << m << "d.bmp" << 1 << "";
        QTest::newRow("subfolder: entered") << "sub"
                                            << "sub" << m << "" << 2 << "";
        QTest::newRow("folder ending in separator: entered") << "sub/"
                                                             << "sub" << m << "" << 1 << "";
        QTest::newRow("mask in a subfolder") << "sub/*.bmp"
                                             << "sub"
                                             << "*.bmp"
                                             << "" << 1 << "";
        QTest::newRow("parent folder: entered") << ".."
                                                << ".." << m << "" << 2 << "";
        QTest::newRow("current folder itself: list kept") << "."
                                                          << "" << m << "a.nol" << 1 << "";
        QTest::newRow("missing name: refused") << "missing.nol"
                                               << "" << m << "a.nol" << 0 << "Fichier introuvable";
        QTest::newRow("missing folder: refused")
            << "nodir/x.nol"
            << "" << m << "a.nol" << 0 << "Fichier introuvable";
        QTest::newRow("file used as folder: refused")
            << "a.nol/x.nol"
            << "" << m << "a.nol" << 0 << "Nom de fichier incorrect";
    }
    void typedText() {
        QFETCH(QString, text);
        QFETCH(QString, folder);
        QFETCH(QString, mask);
        QFETCH(QString, selected);
        QFETCH(int, changeEvents);
        QFETCH(QString, error);
        LinkedLists lists;
        const QString root = QString::fromStdString(lists.folder.Path());
        text.replace("{root}", root).replace("{ROOT}", root.toUpper());
        const std::string expectedFolder =
            ui::AbsolutePath(lists.folder.Path(), folder.toStdString());
        int events = 0;
        lists.directories.OnChange = [&events] { ++events; };

        std::string raised;
        try {
            lists.files.SetFileName(text.toStdString());
        } catch (const platform::InOutError& e) {
            raised = e.what();
        }

        QCOMPARE(raised, error.toStdString());
        QCOMPARE(lists.directories.Directory(), expectedFolder);
        QCOMPARE(lists.files.Directory(), expectedFolder);
        QCOMPARE(ui::CurrentDirectory(), expectedFolder);
        QCOMPARE(lists.files.Mask(), mask.toStdString());
        QCOMPARE(lists.SelectedName(), selected.toStdString());
        QCOMPARE(events, changeEvents);
        QCOMPARE(lists.edit.text(), selected.isEmpty() ? mask : selected);
        QCOMPARE(lists.edit.selectedText(), lists.edit.text());
    }

    // The click comes for the user's changes only, before the edit shows the new name; a
    // failing click leaves the edit until the next change.
    void clickComesForUserSelectionBeforeTheEdit() {
        LinkedLists lists;
        lists.files.SetMask("*.*");
        lists.files.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lists.files));
        std::vector<std::string> clickedNames;
        std::vector<QString> editAtClick;
        bool fail = false;
        lists.files.OnClick = [&] {
            clickedNames.push_back(ui::LastPart(lists.files.FileName()));
            editAtClick.push_back(lists.edit.text());
            if (fail) {
                throw platform::RangeError();
            }
        };

        QTest::keyClick(&lists.files, Qt::Key_Down);
        QCOMPARE(clickedNames, Strings({"a.nol"}));
        QCOMPARE(editAtClick.back(), QString("*.*"));
        QCOMPARE(lists.edit.text(), QString("a.nol"));

        lists.files.SetFileName("c.txt");
        QCOMPARE(clickedNames.size(), std::size_t{1});
        QCOMPARE(lists.edit.text(), QString("c.txt"));

        fail = true;
        QTest::keyClick(&lists.files, Qt::Key_Up);
        QCOMPARE(clickedNames.back(), std::string("b.ngg"));
        QCOMPARE(lists.edit.text(), QString("c.txt"));
        QCOMPARE(lists.messages.shown.size(), std::size_t{1});
        QCOMPARE(lists.messages.shown[0].text, std::string("Erreur de vérification d'étendue."));
        QCOMPARE(lists.messages.shown[0].caption, std::string("Brivelink"));
        QCOMPARE(lists.messages.shown[0].flags, 0x10u);

        fail = false;
        const QRect first = lists.files.visualRect(lists.files.model()->index(0, 0));
        QTest::mouseClick(lists.files.viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(clickedNames.back(), std::string("a.nol"));
        QCOMPARE(lists.edit.text(), QString("a.nol"));
        QTest::mouseClick(lists.files.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          first.center());
        QCOMPARE(lists.SelectedName(), std::string("a.nol"));
        QCOMPARE(clickedNames.size(), std::size_t{3});
    }
};

QTEST_MAIN(BrowseTest)
#include "BrowseTest.moc"
