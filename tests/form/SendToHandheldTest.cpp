// "Send to Handheld" against the form model: the logo loaded in the window goes to the
// stand-in handheld on 127.0.0.1 through a network HotSync run away from the window's thread,
// whose results come back through the window thread's stand-in; the waiting panel, its Cancel,
// the outcome line and the warning boxes of the ways it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModelWindow.h"
#include "form/SendToHandheld.h"
#include "hotsync/NetSyncListener.h"
#include "hotsync/SyncError.h"
#include "support/FakeHandheld.h"
#include "support/PostedTasks.h"

namespace {

using testing_support::LogoFolder;
using testing_support::ModelWindow;

constexpr std::uint8_t kReadUserInfo = 0x10, kCreateDB = 0x18, kWriteRecord = 0x21;

// The panel and the outcome line as the model drives them.
struct SendRecorder : form::SendView {
    void ShowSendPanel(const form::SendPanelText& text) override {
        open = true;
        shown.push_back(text);
    }
    void CloseSendPanel() override { open = false; }
    void ShowSendOutcome(const std::string& text) override { outcome = text; }

    bool open = false;
    std::vector<form::SendPanelText> shown;
    std::string outcome;

    // Whether any panel text had `line` among its progress lines.
    bool ShowedProgress(const std::string& line) const {
        for (const form::SendPanelText& text : shown) {
            if (("\n" + text.progress + "\n").find("\n" + line + "\n") != std::string::npos)
                return true;
        }
        return false;
    }
};

// The window's logos, and Frame.nol, whose database would be frame.ngg's.
struct SendLogos : LogoFolder {
    SendLogos() {
        folder.Write("Frame.nol", logo_files::OperatorLogo(testing_support::Frame, 244, 5));
    }
};

// The window with stripes.nol loaded, and its sender listening on a port the system picks.
struct SendWindow {
    explicit SendWindow(std::uint16_t port = 0)
        : window(logos.Path()),
          sender(panel, form::SendServices{
                            window.messages,
                            tasks,
                            [this] { return window.now; },
                            port,
                            {std::chrono::seconds(10), std::chrono::seconds(5)},
                            [] {
                                return std::vector<platform::HostAddress>{{"192.168.1.20", "eth0"}};
                            }}) {
        EXPECT_TRUE(window.ClickFile("stripes.nol"));
    }

    // Runs the posted results until the send has ended; false when it did not within the
    // guard (a hang).
    bool RunUntilDone() {
        while (sender.Sending()) {
            if (!tasks.WaitForPosted(1, fake_handheld::kGuard * 2))
                return false;
            tasks.RunPosted();
        }
        return true;
    }

    // The user selects the file list's lines of `names`, the focus on the last.
    void Select(const std::vector<std::string>& names) {
        std::vector<int> lines;
        for (const std::string& name : names) {
            const auto& files = window.view.files;
            lines.push_back(
                static_cast<int>(std::find(files.begin(), files.end(), name) - files.begin()));
        }
        window.model->FileListBox1Select(lines, lines.back());
    }

    SendLogos logos;
    ModelWindow window;
    testing_support::PostedTasks tasks;
    SendRecorder panel;
    form::SendToHandheld sender;
};

TEST(SendToHandheld, OneLogoIsInstalledForTheHandheldsUser) {
    SendWindow send;
    send.sender.ButtonSendClick(*send.window.model);
    ASSERT_TRUE(send.sender.Sending());
    const std::uint16_t port = send.sender.ListeningPort();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(send.panel.open);
    EXPECT_EQ(send.panel.shown.front().status,
              hotsync::WaitingLine(port, {{"192.168.1.20", "eth0"}}));
    EXPECT_EQ(send.panel.shown.front().progress, "stripes: waiting");

    fake_handheld::FakeHandheld handheld(port, {});
    ASSERT_TRUE(send.RunUntilDone());
    const fake_handheld::Outcome outcome = handheld.Finish();

    const fake_handheld::Database* held = fake_handheld::Held(outcome, "stripes");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->type, "Icon");
    EXPECT_EQ(held->records.size(), 1u);
    EXPECT_EQ(outcome.endCode, 0);
    EXPECT_FALSE(send.panel.open);
    EXPECT_TRUE(send.panel.ShowedProgress("stripes: sending"));
    EXPECT_EQ(send.panel.shown.back().status, "Sending to Ben Okafor's handheld");
    EXPECT_EQ(send.panel.outcome, "stripes installed for Ben Okafor");
    EXPECT_TRUE(send.window.messages.shown.empty());
    EXPECT_EQ(send.sender.ListeningPort(), 0);
}

TEST(SendToHandheld, NothingLoadedSendsNothing) {
    LogoFolder logos;
    ModelWindow window(logos.Path());
    testing_support::PostedTasks tasks;
    SendRecorder panel;
    form::SendToHandheld sender(
        panel, {window.messages, tasks, [] { return std::chrono::system_clock::time_point{}; }, 0});
    sender.ButtonSendClick(*window.model);
    EXPECT_FALSE(sender.Sending());
    EXPECT_TRUE(panel.shown.empty());
}

TEST(SendToHandheld, CancelWhileWaitingEndsTheWaitAndLetsThePortGo) {
    SendWindow send;
    send.sender.ButtonSendClick(*send.window.model);
    const std::uint16_t port = send.sender.ListeningPort();
    ASSERT_NE(port, 0);
    send.sender.CancelClick();
    ASSERT_TRUE(send.RunUntilDone());
    EXPECT_FALSE(send.panel.open);
    EXPECT_TRUE(send.window.messages.shown.empty());
    EXPECT_EQ(send.panel.outcome, "Sending cancelled; nothing was sent");
    ASSERT_TRUE(send.sender.LastSend());
    EXPECT_TRUE(send.sender.LastSend()->cancelled);
    EXPECT_NO_THROW(hotsync::NetSyncListener again(port));
}

// Cancel while a record is on its way: the handheld keeps nothing of it and the sync ends as
// cancelled by the user, with no box for what the user chose.
TEST(SendToHandheld, CancelDuringTheSessionLeavesNothingOnTheHandheld) {
    SendWindow send;
    send.sender.ButtonSendClick(*send.window.model);
    fake_handheld::Script script;
    script.faultFunction = kWriteRecord;
    script.swallow = true;
    fake_handheld::FakeHandheld handheld(send.sender.ListeningPort(), script);
    ASSERT_TRUE(handheld.WaitForFault());
    send.sender.CancelClick();
    ASSERT_TRUE(send.RunUntilDone());
    const fake_handheld::Outcome outcome = handheld.Finish();
    EXPECT_EQ(fake_handheld::Held(outcome, "stripes"), nullptr);
    EXPECT_EQ(outcome.endCode, 2);
    EXPECT_FALSE(send.panel.open);
    EXPECT_EQ(send.panel.outcome, "Sending cancelled; nothing was sent");
    EXPECT_TRUE(send.window.messages.shown.empty());
}

// The ways the session fails, each told in a warning box under the failing database's name (or
// alone when the session ended before any), with no outcome line.
struct FailureCase {
    const char* name;
    fake_handheld::Script script;
    std::string boxLine;
};

fake_handheld::Script ErrorAt(std::uint8_t function, std::uint16_t code) {
    fake_handheld::Script script;
    script.faultFunction = function;
    script.errorCode = code;
    return script;
}

fake_handheld::Script DropAt(std::uint8_t function) {
    fake_handheld::Script script;
    script.faultFunction = function;
    script.drop = fake_handheld::Drop::kAtRequest;
    return script;
}

fake_handheld::Script HoldingAMemo() {
    fake_handheld::Script script;
    fake_handheld::Database memo;
    memo.name = "stripes";
    memo.type = "DATA";
    memo.creator = "memo";
    script.databases.push_back(memo);
    return script;
}

class SendFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SendFailure, IsToldInAWarningBox) {
    SendWindow send;
    send.sender.ButtonSendClick(*send.window.model);
    fake_handheld::FakeHandheld handheld(send.sender.ListeningPort(), GetParam().script);
    ASSERT_TRUE(send.RunUntilDone());
    const fake_handheld::Outcome outcome = handheld.Finish();
    EXPECT_FALSE(send.panel.open);
    EXPECT_EQ(send.panel.outcome, "");
    ASSERT_EQ(send.window.messages.shown.size(), 1u);
    EXPECT_EQ(send.window.messages.shown[0].text,
              "Not sent to the handheld:\n" + GetParam().boxLine);
    EXPECT_EQ(send.window.messages.shown[0].flags, platform::mb::kIconWarning | platform::mb::kOk);
    const fake_handheld::Database* held = fake_handheld::Held(outcome, "stripes");
    EXPECT_TRUE(held == nullptr || held->type == "DATA");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SendFailure,
    ::testing::Values(FailureCase{"MemoryFull", ErrorAt(kCreateDB, 3),
                                  "stripes: " + hotsync::DlpErrorWords(3)},
                      FailureCase{"ANonLogoDatabaseHoldsTheName", HoldingAMemo(),
                                  "stripes: " + hotsync::LeftAloneWords("stripes", "DATA", "memo")},
                      FailureCase{"LinkDroppedBeforeTheUser", DropAt(kReadUserInfo),
                                  hotsync::LinkDroppedError().what()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SendToHandheld, ATakenPortIsToldAndNothingWaits) {
    platform::ListeningSocket taken(0);
    SendWindow send(taken.Port());
    send.sender.ButtonSendClick(*send.window.model);
    EXPECT_FALSE(send.sender.Sending());
    EXPECT_TRUE(send.panel.shown.empty());
    ASSERT_EQ(send.window.messages.shown.size(), 1u);
    EXPECT_EQ(send.window.messages.shown[0].text,
              hotsync::PortInUseWords(taken.Port()) + ": close it, then send again");
}

// The window closing while the sender waits: the wait ends and nothing comes back after.
TEST(SendToHandheld, GoingAwayWhileWaitingEndsTheWait) {
    LogoFolder logos;
    ModelWindow window(logos.Path());
    ASSERT_TRUE(window.ClickFile("stripes.nol"));
    testing_support::PostedTasks tasks;
    SendRecorder panel;
    std::uint16_t port = 0;
    {
        form::SendToHandheld sender(panel, {window.messages, tasks, [&] { return window.now; }, 0});
        sender.ButtonSendClick(*window.model);
        port = sender.ListeningPort();
        ASSERT_NE(port, 0);
    }
    tasks.RunPosted();
    EXPECT_TRUE(panel.open);  // no result came back to close it
    EXPECT_EQ(panel.outcome, "");
    EXPECT_NO_THROW(hotsync::NetSyncListener again(port));
}

// With several logo files selected, every one goes, each its own database, in one session.
TEST(SendToHandheld, EverySelectedLogoGoesInOneSession) {
    SendWindow send;
    send.Select({"checker.bmp", "stripes.nol", "frame.ngg"});
    send.sender.ButtonSendClick(*send.window.model);
    ASSERT_TRUE(send.sender.Sending());
    EXPECT_EQ(send.panel.shown.front().progress,
              "checker: waiting\nframe: waiting\nstripes: waiting");
    fake_handheld::FakeHandheld handheld(send.sender.ListeningPort(), {});
    ASSERT_TRUE(send.RunUntilDone());
    const fake_handheld::Outcome outcome = handheld.Finish();
    for (const char* name : {"checker", "frame", "stripes"})
        EXPECT_NE(fake_handheld::Held(outcome, name), nullptr) << name;
    EXPECT_EQ(outcome.log.size(), 1u);
    EXPECT_EQ(send.panel.outcome, "checker, frame, stripes installed for Ben Okafor");
    EXPECT_TRUE(send.window.messages.shown.empty());
}

// A selection goes whole or not at all: what cannot go is named in a warning box before
// anything listens.
struct RefusedSelection {
    const char* name;
    std::vector<std::string> selected;
    std::string firstLine;  // the box's line under its heading, up to the reason
};

class SelectionRefused : public ::testing::TestWithParam<RefusedSelection> {};

TEST_P(SelectionRefused, BeforeAnythingListens) {
    SendWindow send;
    send.Select(GetParam().selected);
    send.sender.ButtonSendClick(*send.window.model);
    EXPECT_FALSE(send.sender.Sending());
    EXPECT_TRUE(send.panel.shown.empty());
    ASSERT_EQ(send.window.messages.shown.size(), 1u);
    EXPECT_EQ(send.window.messages.shown[0].text.rfind(
                  "Nothing was sent to the handheld:\n" + GetParam().firstLine, 0),
              0u)
        << send.window.messages.shown[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionRefused,
    ::testing::Values(
        RefusedSelection{"AFileThatCannotBeRead", {"small.bmp", "stripes.nol"}, "small.bmp: "},
        RefusedSelection{"TwoLogosOfOneDatabase",
                         {"frame.ngg", "Frame.nol"},
                         "Frame.nol: its database would have the name of that of frame.ngg"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
