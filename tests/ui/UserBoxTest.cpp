// The Qt window's user box with and without each install target: Palm Desktop's users (a
// stand-in Palm Desktop), J-Pilot's queue (a J-Pilot folder of the test's own), both or
// neither; each entry's folder as its tooltip; and Add to Palm for J-Pilot through the box
// and the button.
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "FormFixture.h"
#include "palmdesktop/JPilotQueue.h"
#include "support/PixelLogoFiles.h"
#include "ui/Application.h"

namespace {

constexpr const char* kNotInstalled = "The PalmPilot Desktop software is not correctly installed.";

bool Stripes(int x, int y) {
    return (x + y) % 3 == 0;
}

// The window over the chosen targets, in a folder with one logo.
struct TargetsWindow {
    TargetsWindow(bool withPalmDesktop, bool withJPilot) {
        home.MakeFolder(".jpilot");
        logos.Write("stripes.nol", logo_files::OperatorLogo(Stripes, 244, 5));
        platform::SettingsStore& settings =
            withPalmDesktop ? static_cast<platform::SettingsStore&>(palm.settings) : bare;
        window = std::make_unique<FormFixture>(
            logos.Path(), std::vector<std::string>{"/"},
            [this, &settings](platform::MessageBoxService& boxes) {
                return std::make_unique<palmdesktop::TUserData>(
                    palmdesktop::DesktopServices{settings, palm.files, boxes});
            },
            testing_support::JPilotStandIn{
                [this, withJPilot]() -> std::unique_ptr<palmdesktop::InstallTargets> {
                    if (!withJPilot)
                        return nullptr;
                    return std::make_unique<palmdesktop::JPilotQueue>(
                        palmdesktop::JPilotPlaces{JPilotFolder(), home.Path("queue")});
                },
                [&settings] { return palmdesktop::TUserData::Installed(settings); }});
    }

    std::string JPilotFolder() const { return home.Path(".jpilot"); }
    QComboBox* Users() const { return window->Find<QComboBox>("AutoInstallComboBox"); }
    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < Users()->count(); ++i)
            items << Users()->itemText(i);
        return items;
    }
    QStringList Tips() const {
        QStringList tips;
        for (int i = 0; i < Users()->count(); ++i)
            tips << Users()->itemData(i, Qt::ToolTipRole).toString();
        return tips;
    }

    testing_support::PalmDesktop palm;
    testing_support::MemorySettings bare;  // no Palm Desktop keys
    testing_support::TestFolder home;
    testing_support::TestFolder logos;
    std::unique_ptr<FormFixture> window;
};

}  // namespace

class UserBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::SetUpApplication(*qApp); }

    void userBoxWithAndWithoutEachTarget_data() {
        QTest::addColumn<bool>("palmDesktop");
        QTest::addColumn<bool>("jpilot");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("boxes");

        const QStringList annaBenJPilot{"Anna", "Ben", "J-Pilot"};
        QTest::newRow("Palm Desktop users, then J-Pilot")
            << true << true << annaBenJPilot << 1 << true << QStringList{};
        QTest::newRow("Palm Desktop alone")
            << true << false << QStringList{"Anna", "Ben"} << 1 << true << QStringList{};
        QTest::newRow("J-Pilot alone, without the not-installed box")
            << false << true << QStringList{"J-Pilot"} << 0 << true << QStringList{};
        QTest::newRow("neither: the not-installed box, the box disabled")
            << false << false << QStringList{} << -1 << false << QStringList{kNotInstalled};
    }

    void userBoxWithAndWithoutEachTarget() {
        QFETCH(bool, palmDesktop);
        QFETCH(bool, jpilot);
        QFETCH(QStringList, items);
        QFETCH(int, current);
        QFETCH(bool, enabled);
        QFETCH(QStringList, boxes);

        TargetsWindow targets(palmDesktop, jpilot);
        QVERIFY(targets.window->exposed);
        QCOMPARE(targets.Items(), items);
        QCOMPARE(targets.Users()->currentIndex(), current);
        QCOMPARE(targets.Users()->isEnabled(), enabled);
        QStringList shown;
        for (const testing_support::ShownBox& box : targets.window->messages.shown)
            shown << QString::fromStdString(box.text);
        QCOMPARE(shown, boxes);

        QStringList tips;
        for (const QString& item : items) {
            tips << QString::fromStdString(
                item == "J-Pilot" ? targets.JPilotFolder()
                                  : targets.palm.InstallFolder(item.toStdString() + "S"));
        }
        QCOMPARE(targets.Tips(), tips);
        // The closed box shows its entry's tooltip.
        QCOMPARE(targets.Users()->toolTip(), current < 0 ? QString() : tips.at(current));
    }

    void addToPalmForJPilotChosenInTheBox() {
        TargetsWindow targets(true, true);
        FormFixture& window = *targets.window;
        QVERIFY(window.ClickFile("stripes.nol"));

        // The user picks J-Pilot: the box's tooltip follows.
        QComboBox* users = targets.Users();
        users->setFocus();
        QTest::keyClick(users, Qt::Key_Down);
        QCOMPARE(users->currentText(), QString("J-Pilot"));
        QCOMPARE(users->toolTip(), QString::fromStdString(targets.JPilotFolder()));
        QTest::mouseClick(window.Find<QPushButton>("ButtonAdd"), Qt::LeftButton);

        QCOMPARE(window.messages.shown.size(), std::size_t{0});
        QCOMPARE(window.beeps, 1);
        const std::string queued = targets.home.Path("queue/stripes.pdb");
        const std::vector<std::uint8_t> list = targets.home.Read(".jpilot/jpilot.install");
        QCOMPARE(std::string(list.begin(), list.end()), queued + "\n");
        QCOMPARE(targets.home.Read("queue/stripes.pdb").size(), std::size_t{278});
        QVERIFY(targets.palm.desktop.Names("BenS").empty());
    }
};

QTEST_MAIN(UserBoxTest)
#include "UserBoxTest.moc"
