// The controls the Qt window adds to its design: where they lie, the enlarged preview drawn
// with sharp whole pixels, the network line and the file named on the command line. The rules
// behind the lines are tested against the model (tests/form); the outcome line after "Add to
// Palm" in AddToPalmTest.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "FormFixture.h"
#include "form/PreviewScale.h"
#include "form/WindowDesign.h"
#include "support/HeldReader.h"
#include "support/PixelLogoFiles.h"
#include "ui/Application.h"

namespace {

bool Checker(int x, int y) {
    return (x / 4 + y / 2) % 2 == 0;
}
bool Frame(int x, int y) {
    return x == 0 || y == 0 || x == 71 || y == 13;
}

struct LogoFolder {
    LogoFolder() {
        folder.Write("frame.ngg", logo_files::GroupGraphic(Frame));
        folder.Write("telia.nol", logo_files::OperatorLogo(Checker, 244, 91));
        folder.Write("checker.bmp", logo_files::Bitmap(72, 14, Checker));
    }
    testing_support::TestFolder folder;
};

// The added controls of the right-hand panel, and of the editor's room below the designed area.
const char* const kAddedControls[] = {"ButtonSend", "NetworkLabel", "OutcomeLabel"};
const char* const kEditorControls[] = {"EnlargedPanel", "ButtonEdit", "ToolPen",     "ToolLine",
                                       "ToolRectangle", "ToolFilled", "ToolFill",    "ToolText",
                                       "TextEdit",      "ButtonNew",  "ButtonSaveAs"};
const char* const kDesignedControls[] = {
    "Label1",       "DirectoryListBox1", "DriveComboBox1", "FileEdit",           "Panel1",
    "FileListBox1", "FilterComboBox1",   "ButtonAdd",      "AutoInstallComboBox"};

}  // namespace

class AddedControlsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::SetUpApplication(*qApp); }

    // In the room the design leaves free: inside Bevel1, below ButtonAdd, or inside Bevel2
    // below the designed area, clear of every designed control and of each other.
    void addedControlsLieInTheFreeRoomOfTheRightPanel() {
        LogoFolder logos;
        FormFixture window(logos.folder.Path());
        const QRect bevel = window.Find<QWidget>("Bevel1")->geometry().adjusted(1, 1, -1, -1);
        const QRect button = window.Find<QWidget>("ButtonAdd")->geometry();
        QList<QRect> taken;
        for (const char* name : kDesignedControls) {
            QWidget* control = window.Find<QWidget>(name);
            QVERIFY2(control != nullptr, name);
            taken << control->geometry();
        }
        for (const char* name : kAddedControls) {
            QWidget* control = window.Find<QWidget>(name);
            QVERIFY2(control != nullptr, name);
            const QRect at = control->geometry();
            QVERIFY2(bevel.contains(at), name);
            QVERIFY2(at.top() > button.bottom(), name);
            for (const QRect& other : taken) {
                QVERIFY2(!at.intersects(other), name);
            }
            taken << at;
        }
        const QRect editorRoom = window.Find<QWidget>("Bevel2")->geometry().adjusted(1, 1, -1, -1);
        QVERIFY(editorRoom.top() >= form::design::kDesignedHeight);
        QVERIFY(editorRoom.bottom() < form::design::kClientHeight);
        for (const char* name : kEditorControls) {
            QWidget* control = window.Find<QWidget>(name);
            QVERIFY2(control != nullptr, name);
            const QRect at = control->geometry();
            QVERIFY2(editorRoom.contains(at), name);
            for (const QRect& other : taken) {
                QVERIFY2(!at.intersects(other), name);
            }
            taken << at;
        }
        // The designed controls stay where they were designed.
        QCOMPARE(button, QRect(392, 136, 105, 25));
        QCOMPARE(window.Find<QWidget>("Panel1")->geometry(), QRect(404, 99, 76, 18));
        // The surface to draw on: six screen pixels a logo pixel at 96 DPI.
        QCOMPARE(window.Find<QWidget>("EnlargedImage")->size(), QSize(432, 84));
    }

    // Both previews draw each logo pixel as a square of whole device pixels of the same colour,
    // by the largest factor that fits, centred: no smoothing, no grey, at any scale of the
    // screen (the suite runs again with QT_SCALE_FACTOR=1.5). Nothing shows before the first
    // logo.
    void previewsRepeatEachPixelSharply() {
        LogoFolder logos;
        FormFixture window(logos.folder.Path());
        for (const char* previewName : {"Image1", "EnlargedImage"}) {
            QWidget* preview = window.Find<QWidget>(previewName);
            const QImage before = preview->grab().toImage();
            for (int y = 0; y < before.height(); ++y) {
                for (int x = 0; x < before.width(); ++x) {
                    QVERIFY(before.pixel(x, y) != 0xFF000000);
                }
            }
        }
        const qreal ratio = window.form->devicePixelRatioF();
        for (const char* name : {"frame.ngg", "checker.bmp"}) {
            QVERIFY(window.ClickFile(name));
            const QImage& logo = window.Preview();
            for (const char* previewName : {"Image1", "EnlargedImage"}) {
                QWidget* preview = window.Find<QWidget>(previewName);
                const QImage shown =
                    preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
                QCOMPARE(shown.size(), (QSizeF(preview->size()) * ratio).toSize());
                // The largest whole factor that fits: at 100 % 1 and 6, at 150 % 1 and 9.
                const int factor = std::max(1, std::min(shown.width() / 72, shown.height() / 14));
                const int left = (shown.width() - 72 * factor) / 2;
                const int top = (shown.height() - 14 * factor) / 2;
                for (int y = 0; y < 14 * factor; ++y) {
                    for (int x = 0; x < 72 * factor; ++x) {
                        if (shown.pixel(left + x, top + y) != logo.pixel(x / factor, y / factor)) {
                            QFAIL(qPrintable(QString("%1 in %2: pixel %3, %4")
                                                 .arg(name, previewName)
                                                 .arg(x)
                                                 .arg(y)));
                        }
                    }
                }
            }
        }
    }

    // A refused bitmap and a file gone before it is read both leave no picture in either
    // preview, only their box.
    void failedLoadClearsBothPreviews() {
        LogoFolder logos;
        logos.folder.Write("small.bmp", logo_files::CutBitmap(Checker));
        logos.folder.Write("gone.ngg", logo_files::GroupGraphic(Checker));
        FormFixture window(logos.folder.Path());
        QWidget* enlarged = window.Find<QWidget>("EnlargedImage");
        for (const char* name : {"small.bmp", "gone.ngg"}) {
            QVERIFY(window.ClickFile("frame.ngg"));
            QVERIFY(window.PreviewShows(Frame));
            const std::size_t boxes = window.messages.shown.size();
            if (std::string(name) == "gone.ngg") {
                QVERIFY(QFile::remove(QString::fromStdString(logos.folder.Path(name))));
            }
            QVERIFY(window.ClickFile(name));
            QCOMPARE(window.messages.shown.size(), boxes + 1);
            QVERIFY2(window.Preview().isNull(), name);
            const QImage shown = enlarged->grab().toImage();
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    QVERIFY2(shown.pixel(x, y) != 0xFF000000, name);
                }
            }
        }
    }

    // The window reads a chosen file away from its own thread: the click returns while the
    // reading is held, and the picture comes through the window's event loop once it ends.
    void readingAwayFromTheWindowsThreadHandsThePictureBack() {
        LogoFolder logos;
        testing_support::HeldReader reader("telia.nol");
        FormFixture window(
            logos.folder.Path(), {"/"}, {}, {}, true,
            [&](logo::LogoKind kind, const std::string& path) { return reader(kind, path); });
        QVERIFY(window.ClickFile("telia.nol"));
        QVERIFY(reader.WaitUntilHeld());
        QVERIFY(window.form->Model().Reading());
        QVERIFY(window.Preview().isNull());
        QCOMPARE(window.Caption(), QStringLiteral("Brivelink - telia.nol"));

        reader.Release();
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->Model().Reading(), 20000);
        QVERIFY(window.PreviewShows(Checker));
        QVERIFY(!reader.TimedOut());
    }

    // A picture of twice the logo's size, dark navy on a transparent ground, opens like a logo:
    // the window shows it fitted to 72 x 14, the ground white, in both previews.
    void pictureShowsTheFittedLogo() {
        LogoFolder logos;
        QImage picture(144, 28, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                picture.setPixel(x, y, Checker(x / 2, y / 2) ? 0xFF000080 : 0x00000000);
            }
        }
        QVERIFY(picture.save(QString::fromStdString(logos.folder.Path("photo.png")), "PNG"));
        FormFixture window(logos.folder.Path());
        // The filter's entry for pictures lists it.
        auto* filter = window.Find<QComboBox>("FilterComboBox1");
        QTest::keyClick(filter, Qt::Key_Home);
        for (int entry = 0; entry < 8; ++entry) {
            QTest::keyClick(filter, Qt::Key_Down);
        }
        QCOMPARE(filter->currentText(), QString("Pictures (*.png;*.gif;*.jpg;*.jpeg)"));
        QVERIFY(window.ClickFile("photo.png"));
        QVERIFY(window.messages.shown.empty());
        QVERIFY(window.PreviewShows(Checker));
        QVERIFY(window.Find<QPushButton>("ButtonAdd")->isEnabled());
        const QImage shown = window.Find<QWidget>("EnlargedImage")
                                 ->grab()
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const form::PreviewPlace place = form::PlacePreview(shown.width(), shown.height());
        const int k = place.factor;
        QVERIFY(k >= 2);
        for (int y = 0; y < 14 * k; ++y) {
            for (int x = 0; x < 72 * k; ++x) {
                const QRgb expected = Checker(x / k, y / k) ? 0xFF000000 : 0xFFFFFFFF;
                if (shown.pixel(place.left + x, place.top + y) != expected) {
                    QFAIL(qPrintable(QString("pixel %1, %2").arg(x).arg(y)));
                }
            }
        }
    }

    void networkLineFollowsTheLoadedLogo() {
        LogoFolder logos;
        FormFixture window(logos.folder.Path());
        QLabel* network = window.Find<QLabel>("NetworkLabel");
        QCOMPARE(network->text(), QString());
        QVERIFY(window.ClickFile("telia.nol"));
        QCOMPARE(network->text(), QString("MCC 244 · MNC 91\nTelia, Finland"));
        QVERIFY(network->isVisible());
        QVERIFY(window.ClickFile("frame.ngg"));
        QCOMPARE(network->text(), QString());
    }

    // The program's first argument is the file it opens; the window opens it as a drop.
    void commandLineFile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("no file") << QStringList{"brivelink"} << QByteArray();
        QTest::newRow("one file") << QStringList{"brivelink", "telia.nol"}
                                  << QByteArray("telia.nol");
        QTest::newRow("a second is ignored")
            << QStringList{"brivelink", "/logos/a.nol", "b.ngg"} << QByteArray("/logos/a.nol");
        QTest::newRow("non-ASCII name in the system's spelling")
            << QStringList{"brivelink", QString::fromUtf8("caf\u00e9.nol")}
            << QFile::encodeName(QString::fromUtf8("caf\u00e9.nol"));
    }
    void commandLineFile() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, file);
        QCOMPARE(QByteArray::fromStdString(ui::CommandLineFile(arguments)), file);
    }

    void fileNamedOnTheCommandLineOpens() {
        LogoFolder logos;
        FormFixture window(logos.folder.Path());
        window.form->OpenFile(logos.folder.Path("telia.nol"));
        QCOMPARE(window.Caption(), QString("Brivelink - telia.nol"));
        QCOMPARE(window.SelectedName(), std::string("telia.nol"));
        QVERIFY(window.PreviewShows(Checker));
        QVERIFY(window.Button()->isEnabled());
        QCOMPARE(window.Find<QLabel>("NetworkLabel")->text(),
                 QString("MCC 244 · MNC 91\nTelia, Finland"));
        QCOMPARE(window.messages.shown.size(), std::size_t{0});
    }
};

QTEST_MAIN(AddedControlsTest)
#include "AddedControlsTest.moc"
