// "Send to Handheld" in the Qt window: the button wired to the model and enabled with Add to
// Palm, the waiting panel with the command line's words and its Cancel, the stand-in handheld
// connecting on 127.0.0.1 and the outcome line. The rules of the send are tested against the
// model (tests/form).
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "FormFixture.h"
#include "support/FakeHandheld.h"
#include "support/LogoFolder.h"
#include "ui/Application.h"

namespace {

// A bound on a send that has gone wrong, far beyond a loopback session's few milliseconds.
constexpr int kGuardMs = 20'000;

}  // namespace

class SendToHandheldTest : public QObject {
    Q_OBJECT

    static QDialog* Panel(FormFixture& window) {
        return window.form->findChild<QDialog*>(QStringLiteral("SendPanel"));
    }
    static QString PanelText(FormFixture& window, const char* name) {
        QDialog* panel = Panel(window);
        return panel == nullptr ? QString() : panel->findChild<QLabel*>(name)->text();
    }

private slots:
    void initTestCase() { ui::SetUpApplication(*qApp); }

    void sendsTheLoadedLogoAndTellsForWhom() {
        testing_support::LogoFolder logos;
        FormFixture window(logos.Path());
        auto* send = window.Find<QPushButton>("ButtonSend");
        QVERIFY(!send->isEnabled());
        QVERIFY(window.ClickFile("stripes.nol"));
        QVERIFY(send->isEnabled());
        QTest::mouseClick(send, Qt::LeftButton);

        const std::uint16_t port = window.form->Sender().ListeningPort();
        QVERIFY(port != 0);
        QVERIFY(Panel(window) != nullptr && Panel(window)->isVisible());
        QVERIFY(PanelText(window, "SendStatusLabel")
                    .startsWith(QString("Waiting for a network HotSync on port %1 — ").arg(port)));
        QCOMPARE(PanelText(window, "SendProgressLabel"), QString("stripes: waiting"));

        fake_handheld::FakeHandheld handheld(port, {});
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->Sender().Sending(), kGuardMs);
        const fake_handheld::Outcome outcome = handheld.Finish();
        QVERIFY(fake_handheld::Held(outcome, "stripes") != nullptr);
        QVERIFY(!Panel(window)->isVisible());
        QCOMPARE(window.Find<QLabel>("OutcomeLabel")->text(),
                 QString("stripes installed for Ben Okafor"));
        QCOMPARE(window.messages.shown.size(), window.boxesBeforeShow);
    }

    void cancelInThePanelEndsTheWait() {
        testing_support::LogoFolder logos;
        FormFixture window(logos.Path());
        QVERIFY(window.ClickFile("stripes.nol"));
        QTest::mouseClick(window.Find<QPushButton>("ButtonSend"), Qt::LeftButton);
        QVERIFY(window.form->Sender().Sending());
        QTest::mouseClick(Panel(window)->findChild<QPushButton*>("ButtonCancelSend"),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->Sender().Sending(), kGuardMs);
        QVERIFY(!Panel(window)->isVisible());
        QCOMPARE(window.Find<QLabel>("OutcomeLabel")->text(),
                 QString("Sending cancelled; nothing was sent"));
    }
};

QTEST_MAIN(SendToHandheldTest)
#include "SendToHandheldTest.moc"
