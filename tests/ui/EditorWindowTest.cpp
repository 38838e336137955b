// The Qt window's Edit mode with real mouse and key events: the enlarged preview grown with its
// grid, a line and a dot drawn through the mouse with the real-size preview following, undo and
// redo, invert and shift from the keys, the drawing saved as a bitmap and a group graphic and
// read back by netpbm and gammu, and closing with unsaved changes. The editor's rules are tested
// against the model (tests/form/EditingModelTest.cpp, LogoEditorTest.cpp).
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <functional>
#include <sstream>

#include "FormFixture.h"
#include "form/PreviewScale.h"
#include "form/WindowDesign.h"
#include "support/LogoFolder.h"
#include "ui/Application.h"

namespace {

using Rule = std::function<bool(int x, int y)>;

// The middle of logo pixel (x, y) on the enlarged preview, in its own pixels.
QPoint PixelCentre(const QWidget& image, int x, int y) {
    const qreal ratio = image.devicePixelRatioF();
    const QSize device = (QSizeF(image.size()) * ratio).toSize();
    const form::PreviewPlace place = form::PlacePreview(device.width(), device.height());
    return QPoint(static_cast<int>((place.left + x * place.factor + place.factor / 2) / ratio),
                  static_cast<int>((place.top + y * place.factor + place.factor / 2) / ratio));
}

// What a shell command prints, or nothing when it fails.
std::optional<std::string> Printed(const QString& command) {
    QProcess process;
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return std::nullopt;
    }
    return process.readAllStandardOutput().toStdString();
}

// A plain PBM ("P1", width, height, then one 0 or 1 a pixel, 1 black) as the rows of "#" and
// "." it shows; "" when it is not one of 72 x 14.
std::string PbmRows(const std::string& pbm) {
    std::istringstream in(pbm);
    std::string magic;
    int width = 0;
    int height = 0;
    in >> magic >> width >> height;
    if (magic != "P1" || width != 72 || height != 14) {
        return {};
    }
    std::string rows;
    int count = 0;
    for (char c; in.get(c) && count < 72 * 14;) {
        if (c == '0' || c == '1') {
            rows += c == '1' ? '#' : '.';
            if (++count % 72 == 0) {
                rows += '\n';
            }
        }
    }
    return rows;
}

// gammu's print of a logo: its last 14 lines, "#" black, " " white.
std::string GammuRows(const std::string& printed) {
    std::vector<std::string> lines;
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    if (lines.size() < 14) {
        return {};
    }
    std::string rows;
    for (std::size_t y = lines.size() - 14; y < lines.size(); ++y) {
        for (std::size_t x = 0; x < 72; ++x) {
            rows += x < lines[y].size() && lines[y][x] == '#' ? '#' : '.';
        }
        rows += '\n';
    }
    return rows;
}

std::string Rows(const Rule& black) {
    std::string rows;
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 72; ++x) {
            rows += black(x, y) ? '#' : '.';
        }
        rows += '\n';
    }
    return rows;
}

bool HaveTool(const char* name) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

}  // namespace

class EditorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::SetUpApplication(*qApp); }

    // Edit mode grows the enlarged preview to the width of the editor's room, seven pixels a
    // logo pixel, with a faint line between the pixels; leaving it puts the designed preview
    // back without the grid.
    void editModeGrowsThePreviewWithAGrid() {
        testing_support::LogoFolder logos;
        FormFixture window(logos.Path());
        QVERIFY(window.ClickFile("frame.ngg"));
        auto* edit = window.Find<QPushButton>("ButtonEdit");
        QWidget* panel = window.Find<QWidget>("EnlargedPanel");
        QWidget* image = window.Find<QWidget>("EnlargedImage");
        QVERIFY(!edit->isChecked());
        QVERIFY(!window.Find<QWidget>("ToolPen")->isEnabled());

        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(edit->isChecked());
        QVERIFY(window.Find<QPushButton>("ToolPen")->isChecked());
        QVERIFY(window.Find<QWidget>("ToolPen")->isEnabled());
        const form::design::Placement grown = form::design::kEditingPanel;
        QCOMPARE(panel->geometry(), QRect(grown.left, grown.top, grown.width, grown.height));
        QCOMPARE(image->size(), QSize(504, 98));
        const QRect room = window.Find<QWidget>("Bevel2")->geometry().adjusted(1, 1, -1, -1);
        QVERIFY(room.contains(panel->geometry()));
        for (const char* name : {"ButtonEdit", "ToolPen", "TextEdit", "ButtonSaveAs"}) {
            QVERIFY2(!panel->geometry().intersects(window.Find<QWidget>(name)->geometry()), name);
        }
        // Logo pixels (1, 1) and (2, 1), white, at seven screen pixels each: the grid line is
        // the first column of the second, grey, and the pixels beside it white.
        const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const form::PreviewPlace place = form::PlacePreview(shown.width(), shown.height());
        QCOMPARE(place.factor, 7);
        const int row = place.top + 1 * 7 + 3;
        const QRgb line = shown.pixel(place.left + 2 * 7, row);
        QCOMPARE(shown.pixel(place.left + 2 * 7 - 1, row), 0xFFFFFFFF);
        QCOMPARE(shown.pixel(place.left + 2 * 7 + 1, row), 0xFFFFFFFF);
        QVERIFY(qGray(line) < 255 && qGray(line) > 128);

        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(!edit->isChecked());
        QCOMPARE(image->size(), QSize(432, 84));
        const QImage plain = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(plain.pixel(form::PlacePreview(432, 84).left + 2 * 6, 2 + 6 + 3), 0xFFFFFFFF);
    }

    // A new logo drawn with the mouse, undone and redone with Ctrl+Z and Ctrl+Y, inverted with
    // I and shifted with Left, then saved by Ctrl+S (Save as, since it has no file yet) as a
    // bitmap that netpbm reads as drawn, and by Save as... as a group graphic that gammu reads.
    void drawsUndoesAndSavesWithTheMouseAndKeys() {
        testing_support::LogoFolder logos;
        FormFixture window(logos.Path());
        QTest::mouseClick(window.Find<QPushButton>("ButtonNew"), Qt::LeftButton);
        QCOMPARE(window.Caption(), QString("Brivelink - untitled.ngg"));
        QWidget* image = window.Find<QWidget>("EnlargedImage");

        QTest::mouseClick(window.Find<QPushButton>("ToolLine"), Qt::LeftButton);
        QVERIFY(window.Find<QPushButton>("ToolLine")->isChecked());
        QVERIFY(!window.Find<QPushButton>("ToolPen")->isChecked());
        QTest::mousePress(image, Qt::LeftButton, {}, PixelCentre(*image, 10, 6));
        QTest::mouseMove(image, PixelCentre(*image, 25, 6));
        QTest::mouseMove(image, PixelCentre(*image, 40, 6));
        // The real-size preview follows the drag.
        const Rule line = [](int x, int y) { return y == 6 && x >= 10 && x <= 40; };
        QVERIFY(window.PreviewShows(line));
        QTest::mouseRelease(image, Qt::LeftButton, {}, PixelCentre(*image, 40, 6));
        QVERIFY(window.PreviewShows(line));

        QTest::mouseClick(window.Find<QPushButton>("ToolPen"), Qt::LeftButton);
        QTest::mouseClick(image, Qt::LeftButton, {}, PixelCentre(*image, 5, 2));
        const Rule drawn = [&line](int x, int y) { return line(x, y) || (x == 5 && y == 2); };
        QVERIFY(window.PreviewShows(drawn));

        QTest::keyClick(window.form.get(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window.PreviewShows(line));
        QTest::keyClick(window.form.get(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(window.PreviewShows(drawn));
        QVERIFY(image->hasFocus());
        QTest::keyClick(image, Qt::Key_I);
        QTest::keyClick(image, Qt::Key_Left);
        const Rule edited = [&drawn](int x, int y) { return x < 71 && !drawn(x + 1, y); };
        QVERIFY(window.PreviewShows(edited));

        const QString bmp = QString::fromStdString(logos.Path("drawn.bmp"));
        window.saveDialog.answers.push_back(platform::SaveFileAnswer{bmp.toStdString(), 3});
        QTest::keyClick(window.form.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(window.saveDialog.asked.size(), std::size_t(1));
        QCOMPARE(window.Caption(), QString("Brivelink - drawn.bmp"));
        QVERIFY(QFile::exists(bmp));
        if (HaveTool("bmptopnm") && HaveTool("pnmtoplainpnm")) {
            const std::optional<std::string> pbm =
                Printed("bmptopnm '" + bmp + "' 2>/dev/null | pnmtoplainpnm");
            QVERIFY(pbm.has_value());
            QCOMPARE(PbmRows(*pbm), Rows(edited));
        } else {
            qWarning("netpbm is not installed: the bitmap is not read back");
        }

        const QString ngg = QString::fromStdString(logos.Path("drawn.ngg"));
        window.saveDialog.answers.push_back(platform::SaveFileAnswer{ngg.toStdString(), 1});
        QTest::mouseClick(window.Find<QPushButton>("ButtonSaveAs"), Qt::LeftButton);
        QVERIFY(QFile::exists(ngg));
        if (HaveTool("gammu")) {
            const std::optional<std::string> printed =
                Printed("gammu copybitmap '" + ngg + "' 2>/dev/null");
            QVERIFY(printed.has_value());
            QCOMPARE(GammuRows(*printed), Rows(edited));
        } else {
            qWarning("gammu is not installed: the group graphic is not read back");
        }
        QVERIFY(window.messages.shown.size() == window.boxesBeforeShow);
    }

    // Closing with unsaved changes asks: Cancel keeps the window, No lets it go.
    void closingWithUnsavedChangesAsks() {
        testing_support::LogoFolder logos;
        FormFixture window(logos.Path());
        QVERIFY(window.ClickFile("frame.ngg"));
        QTest::mouseClick(window.Find<QPushButton>("ButtonEdit"), Qt::LeftButton);
        QTest::keyClick(window.Find<QWidget>("EnlargedImage"), Qt::Key_Delete);
        window.messages.answers = {platform::Answer::kCancel};
        QVERIFY(!window.form->close());
        QVERIFY(window.form->isVisible());
        QCOMPARE(window.messages.shown.back().text, std::string("Save the changes to frame.ngg?"));
        window.messages.answers = {platform::Answer::kNo};
        QVERIFY(window.form->close());
    }
};

QTEST_MAIN(EditorWindowTest)
#include "EditorWindowTest.moc"
