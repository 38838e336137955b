// The Qt window driven through its controls: layout and start state, and the wiring of each
// control to the form model (clicks and keys in the lists, Enter in FileEdit, the change events,
// drives, drag-and-drop, the boxes). The rules themselves are tested against the model
// (tests/form).
#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include "FormFixture.h"
#include "form/WindowDesign.h"
#include "platform/RunError.h"
#include "support/LogoFolder.h"
#include "support/PixelLogoFiles.h"
#include "ui/Application.h"
#include "ui/DirectoryListBox.h"
#include "ui/FileListBox.h"
#include "ui/QtMessageBoxService.h"
#include "ui/QtSaveFileDialog.h"

namespace {

// Runs the Qt window inside the test process and compares what its widgets and its model show
// after synthetic keys, clicks and drops. A case that opens the window first makes a LogoFolder on
// disk, then a FormFixture on its path, and reads the results back through the fixture: caption,
// preview, button state, FileEdit text and the boxes recorded in `messages.shown`. Since folder
// and fixture are locals, no window state passes from one case to the next; only the application
// set up in initTestCase is shared. The message box case needs neither and opens a real
// QMessageBox, which a timer closes.
constexpr const char* kLogoMask = "*.ngg;*.nol;*.bmp";

using testing_support::Checker;
using testing_support::Frame;
using testing_support::LogoFolder;
using testing_support::Stripes;

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // QTEST_MAIN has made the application by the time this runs, so `qApp` can be dereferenced.
    // The set-up is done once and holds for all the windows the later cases open.
    void initTestCase() {
        static_cast<void>(QApplication::instance());
        ui::SetUpApplication(*qApp);
    }

    // Every control of the design's table, and no other, at its place in its parent, with its
    // caption, in the tab order of the table; a control the window leaves out fails here.
    void controlsAreLaidOutAsTheDesignSays() {
        // Declared before the fixture, so it is destroyed after it: the folder is still there for
        // as long as the window is open. The other cases keep this order too.
        LogoFolder logos;
        FormFixture window(logos.folder.Path());
        QCOMPARE(window.form->size(),
                 QSize(form::design::kClientWidth, form::design::kClientHeight));
        // A QMap iterates by ascending key, so `values()` later gives the widgets by tab number
        // whatever the order of the table. Two controls with the same tab number would leave only
        // the later one here.
        QMap<int, QWidget*> tabOrder;
        QSet<QString> names;
        for (const form::design::Control& control : form::design::kControls) {
            const QString name = QString::fromLatin1(control.name);
            names << name;
            // The search is recursive, so a control nested in another is found as well; that it
            // sits in the right parent is checked separately below.
            QWidget* widget = window.form->findChild<QWidget*>(name);
            QVERIFY2(widget != nullptr, control.name);
            // An empty parent name in the table stands for the form itself, whose object name is
            // "ImageForm". Only the first character is looked at, so `parent` must point to a
            // string, if only an empty one.
            const QString parent =
                *control.parent ? QString::fromLatin1(control.parent) : QString("ImageForm");
            QCOMPARE(widget->parentWidget()->objectName(), parent);
            const QRect designed(control.at.left, control.at.top, control.at.width,
                                 control.at.height);
            if (control.kind == form::design::ControlKind::kLabel) {
                // A label grows to show all of its caption in the face actually used.
                QCOMPARE(widget->pos(), designed.topLeft());
                QCOMPARE(widget->height(), designed.height());
                QVERIFY2(widget->width() >= designed.width(), control.name);
            } else {
                QCOMPARE(widget->geometry(), designed);
            }
            // Stays empty for a widget that is neither label nor button, so the table must give
            // such a control an empty caption. QString compares a null string equal to an empty
            // one.
            QString caption;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                caption = label->text();
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                caption = button->text();
            }
            QCOMPARE(caption, QString::fromUtf8(control.caption));
            // Tab number 0 marks a control that must not take the focus at all; any other number
            // requires a focus policy.
            QCOMPARE(widget->focusPolicy() != Qt::NoFocus, control.tab != 0);
            if (control.tab != 0) {
                tabOrder.insert(control.tab, widget);
            }
        }
        // No control beyond the design's, but for the widgets' own parts.
        for (QWidget* child : window.form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Only the form's direct children are looked at, so the inner widgets of a list or
            // combo box do not count. A stray child without an object name fails as well, since
            // the empty name is not in the set.
            QVERIFY2(names.contains(child->objectName()), qPrintable(child->objectName()));
        }
        // Round the focus chain from the first, the controls come in the design's tab order.
        const QList<QWidget*> order = tabOrder.values();
        QList<QWidget*> chain;
        QWidget* next = order.front();
        // The focus chain is a ring that also runs through widgets outside the table, such as the
        // form and the inner parts of controls. Those are stepped over, and the walk ends when it
        // is back at its start. The start has the lowest tab number, so the collected list can be
        // compared with `order` directly.
        do {
            if (order.contains(next) && !chain.contains(next)) {
                chain << next;
            }
            next = next->nextInFocusChain();
        } while (next != order.front());
        QCOMPARE(chain, order);
    }

    void windowStartsAsDesigned() {
        LogoFolder logos;
        FormFixture window(logos.folder.Path());
        QVERIFY(window.exposed);
        ui::TImageForm& form = *window.form;

        QCOMPARE(form.objectName(), QString("ImageForm"));
        QCOMPARE(form.windowTitle(), QString("Brivelink"));
        QCOMPARE(form.size(), QSize(528, 452));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        const QImage icon = form.windowIcon().pixmap(32, 32).toImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                colours.insert(icon.pixel(x, y));
            }
        }
        QVERIFY(colours.size() > 2 && colours.size() <= 16);
        QVERIFY(form.font().bold());
        QCOMPARE(form.font().pixelSize(), 11);

        // Captions, each shown whole in the face actually used.
        auto* label = window.Find<QLabel>("Label1");
        auto* button = window.Find<QPushButton>("ButtonAdd");
        QCOMPARE(label->text(), QString("Palm name:"));
        QCOMPARE(label->pos(), QPoint(368, 24));
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        QCOMPARE(button->text(), QString("Add to Palm"));
        QVERIFY(button->sizeHint().width() <= button->width());

        // Start state.
        QVERIFY(!button->isEnabled());
        QVERIFY(window.Preview().isNull());
        QCOMPARE(form.Model().LogoKind(), logo::LogoKind::kNone);
        QCOMPARE(window.Edit()->text(), QString(kLogoMask));
        QCOMPARE(window.Edit()->selectedText(), QString(kLogoMask));
        QCOMPARE(window.Files()->model()->rowCount(), 4);
        QCOMPARE(window.Files()->model()->index(3, 0).data().toString(), QString("stripes.nol"));
        auto* directories = window.Find<ui::DirectoryListBox>("DirectoryListBox1");
        QCOMPARE(
            directories->currentItem()->text(),
            QString::fromStdString(logos.folder.Path().substr(logos.folder.Path().rfind('/') + 1)));
        QCOMPARE(directories->viewport()->height() % 16, 0);  // whole lines only
        QCOMPARE(window.Find<QComboBox>("DriveComboBox1")->currentText(), QString("/"));
        auto* filter = window.Find<QComboBox>("FilterComboBox1");
        // The five designed entries, then the newer kinds and all logo files.
        QCOMPARE(filter->count(), 11);
        QCOMPARE(filter->currentText(), QString("Nokia Graphic (*.ngg;*.nol, *.bmp)"));
        QCOMPARE(filter->itemText(4), QString("All files (*.*)"));
        QCOMPARE(filter->itemText(5), QString("Nokia Logo Manager (*.nlm)"));
        QCOMPARE(filter->itemText(7), QString("WAP Bitmap (*.wbmp)"));
        QCOMPARE(filter->itemText(8), QString("Pictures (*.png;*.gif;*.jpg;*.jpeg)"));
        QCOMPARE(filter->itemText(9), QString("Logo Database (*.pdb)"));
        QCOMPARE(filter->itemText(10),
                 QString("All logo files "
                         "(*.ngg;*.nol;*.bmp;*.nlm;*.otb;*.wbmp;*.png;*.gif;*.jpg;*.jpeg;*.pdb)"));
        auto* users = window.Find<QComboBox>("AutoInstallComboBox");
        QVERIFY(users->isEditable());
        QVERIFY(!users->isEnabled());  // no Palm users
        QCOMPARE(window.messages.shown.size(), std::size_t{0});

        // The focus starts in FileEdit (the tab order is checked against the design).
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), window.Edit());
    }

    void selectingLogosLoadsThemAndWarnsOnWrongBitmap() {
        LogoFolder logos;
        FormFixture window(logos.folder.Path());

        QVERIFY(window.ClickFile("checker.bmp"));
        QCOMPARE(window.Caption(), QString("Brivelink - checker.bmp"));
        QCOMPARE(window.form->Model().LogoKind(), logo::LogoKind::kBitmap);
        QVERIFY(window.Button()->isEnabled());
        QVERIFY(window.PreviewShows(Checker));
        QCOMPARE(window.Edit()->text(), QString("checker.bmp"));

        QVERIFY(window.ClickFile("small.bmp"));
        QCOMPARE(window.messages.shown.size(), std::size_t{1});
        // The count of boxes is checked first, since reading element 0 of an empty list would be
        // undefined; QCOMPARE leaves the case when it fails.
        QCOMPARE(window.messages.shown[0].text,
                 std::string("Invalid file : small.bmp has 200 bytes. Needed : 230 bytes"));
        QCOMPARE(window.messages.shown[0].caption, std::string("Sorvane"));
        // 0x30 is the value that realMessageBoxIsModalWithItsIcon expects to give the warning
        // icon; 0x10 gives the stop icon.
        QCOMPARE(window.messages.shown[0].flags, 0x30u);
        // The caption names the refused file too, although the model then holds no logo.
        QCOMPARE(window.Caption(), QString("Brivelink - small.bmp"));
        QCOMPARE(window.form->Model().LogoKind(), logo::LogoKind::kNone);
        QVERIFY(!window.Button()->isEnabled());
        QVERIFY(window.Preview().isNull());  // the refused file clears the preview

        QVERIFY(window.ClickFile("stripes.nol"));
        QCOMPARE(window.form->Model().LogoKind(), logo::LogoKind::kOperatorLogo);
        QVERIFY(window.PreviewShows(Stripes));
        QVERIFY(window.ClickFile("frame.ngg"));
        QCOMPARE(window.form->Model().LogoKind(), logo::LogoKind::kGroupGraphic);
        QVERIFY(window.PreviewShows(Frame));
        QCOMPARE(window.Caption(), QString("Brivelink - frame.ngg"));

        // A file of no kind (listed through the "All files" filter, which disables the
        // button) changes nothing once a logo is loaded again.
        auto* filter = window.Find<QComboBox>("FilterComboBox1");
        // Home goes to entry 0 whichever entry was current, so that four times Down ends on entry
        // 4, "All files (*.*)".
        QTest::keyClick(filter, Qt::Key_Home);
        for (int entry = 0; entry < 4; ++entry) {
            QTest::keyClick(filter, Qt::Key_Down);
        }
        QCOMPARE(filter->currentText(), QString("All files (*.*)"));
        QVERIFY(!window.Button()->isEnabled());
        QVERIFY(window.ClickFile("stripes.nol"));
        QVERIFY(window.ClickFile("notes.txt"));
        QCOMPARE(window.Caption(), QString("Brivelink - stripes.nol"));
        QCOMPARE(window.form->Model().LogoKind(), logo::LogoKind::kOperatorLogo);
        QVERIFY(window.Button()->isEnabled());
        QVERIFY(window.PreviewShows(Stripes));
        // Still the one box from small.bmp: the file of no kind was passed over without a warning.
        QCOMPARE(window.messages.shown.size(), std::size_t{1});
    }

    // A short file after a full one is no logo: its warning, no picture, Add to Palm off, and
    // nothing of the full file left to add.
    void shortLogoAfterAFullOneWarnsAndTurnsAddOff() {
        LogoFolder logos;
        // Written before the window is made, so that the first listing already contains it. The
        // cut at 500 bytes is what the warning must report.
        logos.folder.Write("short.ngg",
                           logo_files::Truncated(logo_files::GroupGraphic(Stripes), 500));
        FormFixture window(logos.folder.Path());
        // The full logo comes first so that the button is on and a preview is present. Without it
        // the checks after short.ngg would pass on the start state alone.
        QVERIFY(window.ClickFile("frame.ngg"));
        QVERIFY(window.Button()->isEnabled());

        QVERIFY(window.ClickFile("short.ngg"));
        QCOMPARE(window.messages.shown.size(), std::size_t{1});
        QCOMPARE(window.messages.shown[0].text,
                 std::string("Invalid file : short.ngg has 500 bytes. Needed : 1024 bytes"));
        QCOMPARE(window.messages.shown[0].caption, std::string("Sorvane"));
        QCOMPARE(window.messages.shown[0].flags, 0x30u);
        QCOMPARE(window.Caption(), QString("Brivelink - short.ngg"));
        QCOMPARE(window.form->Model().LogoKind(), logo::LogoKind::kNone);
        QVERIFY(!window.Button()->isEnabled());
        QVERIFY(window.Preview().isNull());
    }

    // The file list reports the user's changes only, mouse and keys alike, and FileEdit then
    // shows the name; a change the program makes (a typed name) raises no click; a click on
    // the empty area or a Ctrl+click never clears the selection.
    // Each line of the file list shows its logo at real size in its frame before the name, an
    // unreadable file an empty frame with a mark and why as its tooltip, a text file nothing;
    // the lines are as high as the design's framed picture.
    void fileListLinesShowTheLogos() {
        LogoFolder logos;
        FormFixture window(logos.Path(), {"/"}, {}, {}, true);
        ui::FileListBox* list = window.Files();
        QTRY_COMPARE_WITH_TIMEOUT(window.form->Model().FileLinePicturesKept(), std::size_t{4},
                                  20000);
        const auto& names = window.Browsing().FileNames();
        auto row = [&](const std::string& name) {
            return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
        };
        const form::design::FileLineLayout& layout = form::design::kFileLine;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QImage shown = list->viewport()->grab().toImage();
                const QRect frame = list->visualRect(list->model()->index(row("frame.ngg"), 0));
                for (int y = 0; y < 14; ++y) {
                    for (int x = 0; x < 72; ++x) {
                        const QRgb pixel = shown.pixel(frame.left() + layout.frameLeft + 1 + x,
                                                       frame.top() + layout.frameTop + 1 + y);
                        if ((pixel == 0xFF000000) != Frame(x, y))
                            return false;
                    }
                }
                return true;
            }(),
            20000);
        const QModelIndex small = list->model()->index(row("small.bmp"), 0);
        QCOMPARE(list->visualRect(small).height(), layout.lineHeight);
        QCOMPARE(small.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Invalid file : small.bmp has 200 bytes. Needed : 230 bytes"));
        QVERIFY(!list->model()->index(row("frame.ngg"), 0).data(Qt::ToolTipRole).isValid());
        // The refused file's frame holds its mark: the middle of the frame is drawn on.
        const QImage shown = list->viewport()->grab().toImage();
        const QRect line = list->visualRect(small);
        const QPoint middle(line.left() + layout.frameLeft + layout.frameWidth / 2,
                            line.top() + layout.frameTop + layout.frameHeight / 2);
        QVERIFY(shown.pixel(middle) != shown.pixel(middle + QPoint(layout.markSize, 0)));
    }

    // The file list reports the user's changes only, mouse and keys alike, and FileEdit then
    // shows the name; a change the program makes (a typed name) raises no click; a click on
    // the empty area or a Ctrl+click never clears the selection.
    void fileListClicksComeFromTheUserOnly() {
        LogoFolder logos;
        FormFixture window(logos.folder.Path());
        ui::FileListBox* list = window.Files();
        list->setFocus();

        // Nothing is selected at the start, so the first Down takes row 0, checker.bmp, and the
        // second row 1, frame.ngg.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(window.SelectedName(), std::string("checker.bmp"));
        QCOMPARE(window.Caption(), QString("Brivelink - checker.bmp"));
        QCOMPARE(window.Edit()->text(), QString("checker.bmp"));

        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(window.Caption(), QString("Brivelink - frame.ngg"));
        QVERIFY(window.PreviewShows(Frame));

        window.TypeAndEnter("stripes.nol");
        QCOMPARE(window.SelectedName(), std::string("stripes.nol"));
        QCOMPARE(window.Caption(), QString("Brivelink - stripes.nol"));
        QCOMPARE(window.Edit()->text(), QString("stripes.nol"));
        QCOMPARE(window.Edit()->selectedText(), QString("stripes.nol"));

        // Typing stripes.nol moved the list's current line to row 3, so Up lands on row 2,
        // small.bmp. Had only the model's selection moved, Up would have started from row 1 and
        // reached checker.bmp.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(window.SelectedName(), std::string("small.bmp"));
        QCOMPARE(window.messages.shown.size(), std::size_t{1});  // the wrong-size warning

        // `visualRect` is in the viewport's coordinates, so the clicks are sent to the viewport
        // and not to the list.
        const QRect first = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(window.SelectedName(), std::string("checker.bmp"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, first.center());
        QCOMPARE(window.SelectedName(), std::string("checker.bmp"));
        // Three pixels above the bottom edge lies below the last of the four lines. With enough
        // files to fill the list this point would hit a line instead.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(5, list->viewport()->height() - 3));
        QCOMPARE(window.SelectedName(), std::string("checker.bmp"));
        QCOMPARE(window.Browsing().ItemIndex(), 0);
    }

    // A line the program selects (a typed name, a dropped or named file) raises no click: each
    // loads once, as its one warning box shows; so does the user's click, once.
    void programSelectionRaisesNoClick() {
        LogoFolder logos;
        // A cut bitmap raises the size warning on every load, as small.bmp does, so the number of
        // boxes tells how often a file was loaded. A complete logo loaded twice would leave no
        // trace.
        logos.folder.Write("tiny.bmp", logo_files::CutBitmap(Checker));
        FormFixture window(logos.folder.Path());
        window.TypeAndEnter("small.bmp");
        QCOMPARE(window.SelectedName(), std::string("small.bmp"));
        QCOMPARE(window.messages.shown.size(), std::size_t{1});
        window.form->OpenFile(logos.folder.Path("tiny.bmp"));
        QCOMPARE(window.SelectedName(), std::string("tiny.bmp"));
        QCOMPARE(window.messages.shown.size(), std::size_t{2});
        QVERIFY(window.ClickFile("small.bmp"));
        // One box for each of the three loads: small.bmp typed, tiny.bmp opened, small.bmp
        // clicked. A selection that also raised a click would push the count higher.
        QCOMPARE(window.messages.shown.size(), std::size_t{3});
        // Listing anew with a line selected (the current folder typed) is the program's too.
        window.TypeAndEnter(QString::fromStdString(logos.folder.Path()));
        QCOMPARE(window.SelectedName(), std::string("small.bmp"));
        QCOMPARE(window.messages.shown.size(), std::size_t{4});  // Enter loads it once
    }

    // Enter in FileEdit goes to the model and goes no further (the edit does not get it); other
    // keys reach the edit.
    void enterInFileEditGoesToTheModel() {
        LogoFolder logos;
        FormFixture window(logos.folder.Path());
        QVERIFY(window.ClickFile("stripes.nol"));
        // Set back to 0 after the first load, so that only the switches caused by the typed name
        // are counted.
        window.buttonSwitches.switches = 0;

        window.TypeAndEnter("frame.ngg");
        QCOMPARE(window.SelectedName(), std::string("frame.ngg"));
        QCOMPARE(window.Caption(), QString("Brivelink - frame.ngg"));
        QVERIFY(window.PreviewShows(Frame));
        QVERIFY(window.Button()->isEnabled());
        // The state alone would not show this, because the button is on both before and after
        // Enter; the count reveals that it went off and on in between.
        QCOMPARE(window.buttonSwitches.switches, 2);  // off by the directory list, on by the load

        window.TypeAndEnter("*.nol");
        QCOMPARE(window.Browsing().Mask(), std::string("*.nol"));
        QCOMPARE(window.Files()->model()->rowCount(), 1);
        // An empty name means that no line is selected. The mask leaves just one file,
        // stripes.nol, and even that is not picked by itself.
        QCOMPARE(window.SelectedName(), std::string());
        QVERIFY(!window.Button()->isEnabled());
        QCOMPARE(window.Edit()->text(), QString("*.nol"));

        window.TypeAndEnter("missing.ngg");
        QCOMPARE(window.messages.shown.size(), std::size_t{1});
        QCOMPARE(window.messages.shown[0].text, std::string("Fichier introuvable."));
        // The unknown name stays in the edit after the error, and the box shown above is the only
        // reaction.
        QCOMPARE(window.Edit()->text(), QString("missing.ngg"));
        // The filter box remains on its first entry even though the mask in force is now the typed
        // "*.nol".
        QCOMPARE(window.Find<QComboBox>("FilterComboBox1")->currentIndex(), 0);
    }

    // Filter, directory and drive each go to the model, which turns Add to Palm off and keeps
    // the preview; a drive keeps its own current folder.
    void changeEventsGoToTheModel() {
        LogoFolder logos;
        logos.folder.MakeFolder("usb/logos");
        // The second drive is an ordinary subfolder handed to the fixture as a drive root, so no
        // real device is needed.
        FormFixture window(logos.folder.Path(), {"/", logos.folder.Path("usb")});
        // Takes the first file listed, whatever folder and mask are in force, to turn the button
        // on before the next change. The three calls load checker.bmp, then frame.ngg under
        // "*.ngg", then inner.ngg in "more", which is why the preview checks expect Checker, Frame
        // and Stripes in turn.
        auto load = [&] {
            QVERIFY(window.ClickFile(window.Browsing().FileNames().front()));
            QVERIFY(window.Button()->isEnabled());
        };

        load();
        // One step down from entry 0 reaches the entry whose mask is "*.ngg", which leaves
        // frame.ngg as the only file.
        QTest::keyClick(window.Find<QComboBox>("FilterComboBox1"), Qt::Key_Down);
        QCOMPARE(window.Browsing().Mask(), std::string("*.ngg"));
        QCOMPARE(window.Files()->model()->rowCount(), 1);
        QVERIFY(!window.Button()->isEnabled());
        QVERIFY(window.PreviewShows(Checker));

        load();
        auto* directories = window.Find<ui::DirectoryListBox>("DirectoryListBox1");
        const QList<QListWidgetItem*> more = directories->findItems("more", Qt::MatchExactly);
        QCOMPARE(more.size(), 1);
        const QPoint moreLine = directories->visualItemRect(more.front()).center();
        QTest::mouseClick(directories->viewport(), Qt::LeftButton, {}, moreLine);
        QCOMPARE(window.Browsing().Directory(), logos.folder.Path());  // a click only selects
        QTest::mouseDClick(directories->viewport(), Qt::LeftButton, {}, moreLine);
        QCOMPARE(window.Browsing().Directory(), logos.folder.Path("more"));
        QCOMPARE(directories->currentItem()->text(), QString("more"));
        QCOMPARE(window.Files()->model()->index(0, 0).data().toString(), QString("inner.ngg"));
        QVERIFY(!window.Button()->isEnabled());
        QVERIFY(window.PreviewShows(Frame));
        // The line above "more" is its parent folder, so Return there leads back up to the logo
        // folder.
        directories->setCurrentRow(directories->currentRow() - 1);
        QTest::keyClick(directories, Qt::Key_Return);
        QCOMPARE(window.Browsing().Directory(), logos.folder.Path());
        // Goes into "more" once more, so that this is the folder the "/" drive is left in. The
        // return to that drive further down expects exactly this folder.
        directories->setCurrentItem(directories->findItems("more", Qt::MatchExactly).front());
        QTest::keyClick(directories, Qt::Key_Return);

        load();
        auto* drives = window.Find<QComboBox>("DriveComboBox1");
        QCOMPARE(drives->currentText(), QString("/"));
        QTest::keyClick(drives, Qt::Key_Down);
        QCOMPARE(window.Browsing().Directory(), logos.folder.Path("usb"));
        QVERIFY(!window.Button()->isEnabled());
        QVERIFY(window.PreviewShows(Stripes));
        // A folder name typed in FileEdit is taken relative to the current folder, here usb, and
        // opens usb/logos. Both drives are now in a folder below the one they began in, so
        // switching to and fro shows whether each remembers its own.
        window.TypeAndEnter("logos");
        QTest::keyClick(drives, Qt::Key_Up);
        QCOMPARE(window.Browsing().Directory(), logos.folder.Path("more"));
        QTest::keyClick(drives, Qt::Key_Down);
        QCOMPARE(window.Browsing().Directory(), logos.folder.Path("usb/logos"));
        QCOMPARE(window.messages.shown.size(), std::size_t{0});
    }

    // The drive box has switched to the drive when the error shows, and stays there.
    void driveThatCannotBeEnteredKeepsTheBoxOnIt() {
        LogoFolder logos;
        logos.folder.MakeFolder("card");
        FormFixture window(logos.folder.Path(), {"/", logos.folder.Path("card")});
        QVERIFY(window.ClickFile("frame.ngg"));
        // Removed only after the window was made, so the drive is still offered in the box but can
        // no longer be entered.
        QVERIFY(QDir(QString::fromStdString(logos.folder.Path("card"))).removeRecursively());

        auto* drives = window.Find<QComboBox>("DriveComboBox1");
        QTest::keyClick(drives, Qt::Key_Down);

        QCOMPARE(window.messages.shown.size(), std::size_t{1});
        QCOMPARE(window.messages.shown[0].text, std::string("Fichier introuvable."));
        QCOMPARE(window.messages.shown[0].caption, std::string("Brivelink"));
        QCOMPARE(drives->currentIndex(), 1);
        // Box and model differ on purpose here: the box stands on entry 1, while the model keeps
        // its folder, its selected file and its logo. The button stays on as well, whereas a drive
        // change that succeeds turns it off.
        QCOMPARE(window.Browsing().Directory(), logos.folder.Path());
        QCOMPARE(window.SelectedName(), std::string("frame.ngg"));
        QVERIFY(window.Button()->isEnabled());
    }

    void droppedLogoIsSelectedAndLoaded() {
        LogoFolder logos;
        FormFixture window(logos.folder.Path());
        // Sends the two events of a drag in their order and returns whether the window accepted
        // the first. A refused drag gets no drop event, as in a real drag, so `false` means
        // refused at entry.
        auto drop = [&](const QList<QUrl>& urls) {
            // The events hold only a pointer to the data, so it has to live until both have been
            // handled.
            QMimeData data;
            data.setUrls(urls);
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(window.form.get(), &enter);
            if (!enter.isAccepted()) {
                return false;
            }
            QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(window.form.get(), &dropped);
            return true;
        };
        auto file = [&](const std::string& name) {
            return QUrl::fromLocalFile(QString::fromStdString(logos.folder.Path(name)));
        };

        // Three refusals: a file of no logo kind, two logos at once, and an address that is not a
        // local file although its name ends in ".nol". None of them may leave a box behind, which
        // the last check of the case confirms.
        QVERIFY(!drop({file("notes.txt")}));
        QVERIFY(!drop({file("frame.ngg"), file("stripes.nol")}));
        QVERIFY(!drop({QUrl("https://example.org/logo.nol")}));
        // The file lies in another folder than the one shown, so the window has to change to
        // "more" before it can select the line.
        QVERIFY(drop({file("more/inner.ngg")}));
        QCOMPARE(window.Browsing().Directory(), logos.folder.Path("more"));
        QCOMPARE(window.SelectedName(), std::string("inner.ngg"));
        QCOMPARE(window.Edit()->text(), QString("inner.ngg"));
        QCOMPARE(window.Caption(), QString("Brivelink - inner.ngg"));
        QVERIFY(window.PreviewShows(Stripes));
        QVERIFY(window.Button()->isEnabled());
        QVERIFY(window.messages.shown.empty());
    }

    // The factory passed to the fixture throws instead of making the user data. The error must end
    // up in a box, and the window must still open and load logos without that data.
    void formCreateErrorIsShownBeforeTheWindowOpens() {
        LogoFolder logos;
        FormFixture window(
            logos.folder.Path(), {"/"},
            [](platform::MessageBoxService&) -> std::unique_ptr<palmdesktop::TUserData> {
                throw platform::InOutError(platform::io_code::kReadPastEnd);
            });
        // Counts the boxes recorded before the window was shown; 1 proves the order of box and
        // window, which the list of messages alone would not.
        QCOMPARE(window.boxesBeforeShow, std::size_t{1});
        QCOMPARE(window.messages.shown[0].text,
                 std::string("Lecture au-delà de la fin de fichier."));
        QCOMPARE(window.messages.shown[0].caption, std::string("Brivelink"));
        QCOMPARE(window.messages.shown[0].flags, 0x10u);
        QVERIFY(window.exposed);
        QVERIFY(window.form->Model().UserData() == nullptr);
        auto* users = window.Find<QComboBox>("AutoInstallComboBox");
        // The user box stays enabled though it is empty, unlike in windowStartsAsDesigned, where
        // having no Palm users turns it off.
        QVERIFY(users->isEnabled());
        QCOMPARE(users->count(), 0);
        QCOMPARE(window.Caption(), QString("Brivelink"));
        QVERIFY(window.ClickFile("frame.ngg"));
        QCOMPARE(window.Caption(), QString("Brivelink - frame.ngg"));
    }

    // The program's own boxes: modal over the whole application, with the flags' icon.
    void realMessageBoxIsModalWithItsIcon_data() {
        // Names and types of the columns must match the QFETCH lines of the case, which runs once
        // for each row.
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<int>("icon");
        QTest::newRow("0x10: stop") << 0x10u << int(QMessageBox::Critical);
        QTest::newRow("0x30: warning") << 0x30u << int(QMessageBox::Warning);
    }
    void realMessageBoxIsModalWithItsIcon() {
        QFETCH(unsigned, flags);
        QFETCH(int, icon);
        QString text;
        QString caption;
        // No QMessageBox icon has the value -1, so if the timer finds no box, the comparison fails
        // instead of passing by chance. The other start values differ from the expected ones too.
        int shownIcon = -1;
        Qt::WindowModality modality = Qt::NonModal;
        bool activeModal = false;
        // Reads the box and closes it; any box found is closed, so that the test cannot hang.
        QTimer::singleShot(0, [&] {
            // The box belongs to the service and is not handed out, so it is looked up among the
            // application's top-level windows.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                if (box == nullptr || !box->isVisible()) {
                    continue;
                }
                text = box->text();
                caption = box->windowTitle();
                shownIcon = box->icon();
                modality = box->windowModality();
                // Has to be read before the click on Ok, since the box is no longer the active
                // modal widget once it is closed.
                activeModal = QApplication::activeModalWidget() == box;
                box->button(QMessageBox::Ok)->click();
            }
        });
        // Blocks in the box's own event loop until the box is closed. The timer must therefore be
        // set before this call; it fires inside that loop, while the locals it captured by
        // reference still exist.
        ui::QtMessageBoxService().Show("Disque plein.", "Brivelink", flags);
        QCOMPARE(text, QString("Disque plein."));
        QCOMPARE(caption, QString("Brivelink"));
        QCOMPARE(shownIcon, icon);
        QCOMPARE(modality, Qt::ApplicationModal);
        QVERIFY(activeModal);
    }

    // A question offers Yes, No and Cancel, Yes the default, and returns the button pressed;
    // Escape is Cancel.
    void realQuestionReturnsTheButtonPressed_data() {
        QTest::addColumn<int>("press");  // a button, or -1 for Escape
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << int(platform::Answer::kYes);
        QTest::newRow("No") << int(QMessageBox::No) << int(platform::Answer::kNo);
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << int(platform::Answer::kCancel);
        QTest::newRow("Escape") << -1 << int(platform::Answer::kCancel);
    }
    void realQuestionReturnsTheButtonPressed() {
        QFETCH(int, press);
        QFETCH(int, answer);
        int shownIcon = -1;
        int buttons = 0;
        int defaultButton = 0;
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                if (box == nullptr || !box->isVisible()) {
                    continue;
                }
                shownIcon = box->icon();
                buttons = box->standardButtons();
                defaultButton = box->standardButton(box->defaultButton());
                if (press < 0) {
                    QTest::keyClick(box, Qt::Key_Escape);
                } else {
                    box->button(QMessageBox::StandardButton(press))->click();
                }
            }
        });
        const platform::Answer given = ui::QtMessageBoxService().Ask(
            "Save the changes to telia.nol?", "Brivelink", platform::mb::kIconQuestion);
        QCOMPARE(int(given), answer);
        QCOMPARE(shownIcon, int(QMessageBox::Question));
        QCOMPARE(buttons, int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
        QCOMPARE(defaultButton, int(QMessageBox::Yes));
    }

    // The save dialog lists the types, opens in the folder with the name proposed, gives a bare
    // name the chosen type's extension, and tells which type was chosen; Cancel gives nothing.
    void saveDialogGivesThePathAndTheChosenType() {
        testing_support::TestFolder folder;
        const platform::SaveFileQuestion question{
            "Save as",
            folder.Path(),
            "telia.ngg",
            {{"Group graphic (*.ngg)", "ngg"}, {"Windows bitmap (*.bmp)", "bmp"}},
            0};
        QStringList filters;
        QString proposed;
        // Picks the second type, names the file "drawn" and accepts; any dialog found is
        // closed, so that the test cannot hang.
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(window);
                if (dialog == nullptr || !dialog->isVisible()) {
                    continue;
                }
                filters = dialog->nameFilters();
                proposed = dialog->selectedFiles().value(0);
                dialog->selectNameFilter(filters.value(1));
                emit dialog->filterSelected(filters.value(1));
                dialog->selectFile("drawn");
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        const auto answer = ui::QtSaveFileDialog().AskSaveName(question);
        QCOMPARE(filters, QStringList({"Group graphic (*.ngg)", "Windows bitmap (*.bmp)"}));
        QCOMPARE(proposed, QString::fromStdString(folder.Path("telia.ngg")));
        QVERIFY(answer.has_value());
        QCOMPARE(QString::fromStdString(answer->path),
                 QString::fromStdString(folder.Path("drawn.bmp")));
        QCOMPARE(answer->type, 1);

        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QFileDialog*>(window);
                    dialog && dialog->isVisible())
                    dialog->reject();
            }
        });
        QVERIFY(!ui::QtSaveFileDialog().AskSaveName(question).has_value());
    }
};

// Supplies `main`, which creates the application and runs the class. The include after it brings
// in the code moc generates for a Q_OBJECT class declared in a .cpp file, so it has to come after
// the class.
QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
