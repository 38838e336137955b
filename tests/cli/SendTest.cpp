// brivelink-cli send against the stand-in handheld: the program listens on a port the system
// picks (--port 0) and names it on standard error, where the test reads it.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include "CliTest.h"
#include "platform/RunError.h"
#include "platform/Sockets.h"
#include "support/FakeHandheld.h"

namespace cli_test {

namespace {

using fake_handheld::Script;

class SendTest : public CliTest {
protected:
    std::filesystem::path Scratch() const { return root_ / "output"; }

    // Starts `send` with `args`, and a timeout that ends it by itself should no stand-in
    // handheld come (a hang guard, far beyond the idle time of a loopback session).
    pid_t Start(std::vector<std::string> args) {
        // The waiting line read is this run's, never the last one's.
        std::filesystem::remove(Scratch() / "stderr");
        args.insert(args.end(), {"--timeout", "60"});
        return StartCli(args, dir_, Scratch());
    }

    // The port named by the waiting line, once the program has written it (bounded).
    std::optional<std::uint16_t> WaitForPort() {
        const std::regex line(
            "Waiting for a network HotSync on port ([0-9]+) — this computer (is|has) ");
        const auto end = std::chrono::steady_clock::now() + fake_handheld::kGuard;
        while (std::chrono::steady_clock::now() < end) {
            std::ifstream err(Scratch() / "stderr");
            std::stringstream text;
            text << err.rdbuf();
            std::smatch match;
            const std::string got = text.str();
            if (std::regex_search(got, match, line) && got.find('\n') != std::string::npos)
                return static_cast<std::uint16_t>(std::stoul(match[1]));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

    void WriteLogos() {
        WriteBytes(dir_ / "telia.nol", OperatorLogoFile(kPalmPicture, 244, 91));
        WriteBytes(dir_ / "diagonal.ngg", GroupGraphicFile(kPalmPicture));
    }

    // The standard error after the waiting line.
    static std::string AfterWaiting(const std::string& err) {
        const std::size_t end = err.find('\n');
        return end == std::string::npos ? err : err.substr(end + 1);
    }
};

TEST_F(SendTest, InstallsEveryLogoAndSaysForWhom) {
    WriteLogos();
    const pid_t pid = Start({"send", "telia.nol", "diagonal.ngg", "--port", "0"});
    const std::optional<std::uint16_t> port = WaitForPort();
    ASSERT_TRUE(port);
    fake_handheld::FakeHandheld handheld(*port, Script{});
    const CliResult result = WaitCli(pid, Scratch());
    const fake_handheld::Outcome outcome = handheld.Finish();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "telia installed for Ben Okafor\ndiagonal installed for Ben Okafor\n");
    // Standard error holds the waiting line and nothing else.
    EXPECT_TRUE(std::regex_match(
        result.err, std::regex("Waiting for a network HotSync on port [0-9]+ — this computer (is "
                               "[^\n]+|has no network address but its own); start HotSync on "
                               "the handheld\n")))
        << result.err;
    EXPECT_EQ(outcome.log, std::vector<std::string>{"Brivelink installed telia, diagonal"});
    ASSERT_NE(fake_handheld::Held(outcome, "telia"), nullptr);
    // The operator logo's record carries its network: MCC 244 at bytes 2..3, MNC 91 at 4.
    const auto& record = fake_handheld::Held(outcome, "telia")->records.at(0).data;
    EXPECT_EQ(record.at(0), 1);
    EXPECT_EQ(record.at(2) << 8 | record.at(3), 244);
    EXPECT_EQ(record.at(4), 91);
}

TEST_F(SendTest, OtherDatabaseOfTheNameIsReportedAndFails) {
    WriteLogos();
    Script script;
    fake_handheld::Database memo;
    memo.name = "telia";
    memo.type = "DATA";
    memo.creator = "memo";
    script.databases.push_back(memo);
    const pid_t pid = Start({"send", "telia.nol", "diagonal.ngg", "--port", "0"});
    const std::optional<std::uint16_t> port = WaitForPort();
    ASSERT_TRUE(port);
    fake_handheld::FakeHandheld handheld(*port, script);
    const CliResult result = WaitCli(pid, Scratch());
    handheld.Finish();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "diagonal installed for Ben Okafor\n");
    EXPECT_EQ(AfterWaiting(result.err),
              "brivelink-cli: telia: the handheld already holds a database named telia (type "
              "DATA, creator memo); it was left as it is\n");
}

TEST_F(SendTest, SessionFailuresExitOne) {
    struct Row {
        const char* name;
        std::uint8_t function;
        std::uint16_t error;
        fake_handheld::Drop drop;
        std::string err;
    };
    const Row rows[] = {
        {"MemoryFull", 0x18, 3, fake_handheld::Drop::kNever,
         "brivelink-cli: telia: the handheld's memory is full\n"},
        {"CancelledOnTheHandheld", 0x21, 0x12, fake_handheld::Drop::kNever,
         "brivelink-cli: telia: the sync was cancelled on the handheld\n"},
        {"LinkDroppedBeforeAnyDatabase", 0x10, 0, fake_handheld::Drop::kAtRequest,
         "brivelink-cli: the handheld ended the connection\n"},
    };
    WriteLogos();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Script script;
        script.faultFunction = row.function;
        script.errorCode = row.error;
        script.drop = row.drop;
        const pid_t pid = Start({"send", "telia.nol", "--port", "0"});
        const std::optional<std::uint16_t> port = WaitForPort();
        ASSERT_TRUE(port);
        fake_handheld::FakeHandheld handheld(*port, script);
        const CliResult result = WaitCli(pid, Scratch());
        handheld.Finish();
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(AfterWaiting(result.err), row.err);
    }
}

TEST_F(SendTest, InputErrorStopsBeforeAnythingListens) {
    WriteLogos();
    const CliResult result = Run({"send", "telia.nol", "missing.ngg", "--port", "0"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "brivelink-cli: missing.ngg: Impossible d'ouvrir le fichier missing.ngg\n");
}

TEST_F(SendTest, PortTakenIsNamedWithAdvice) {
    WriteLogos();
    platform::ListeningSocket taken(0);
    const std::string port = std::to_string(taken.Port());
    const CliResult result = Run({"send", "telia.nol", "--port", port});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "brivelink-cli: port " + port +
                              " is in use (is HotSync Manager's Network HotSync on?): close it "
                              "or choose --port\n");
}

TEST_F(SendTest, NoHandheldWithinTheTimeout) {
    WriteLogos();
    const CliResult result = Run({"send", "telia.nol", "--port", "0", "--timeout", "1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(AfterWaiting(result.err),
              "brivelink-cli: no handheld started a HotSync within 1 s\n");
}

// Ctrl+C while waiting ends the program as the signal does, and the port is free again.
TEST_F(SendTest, CtrlCWhileWaiting) {
    WriteLogos();
    const pid_t pid = Start({"send", "telia.nol", "--port", "0"});
    const std::optional<std::uint16_t> port = WaitForPort();
    ASSERT_TRUE(port);
    ::kill(pid, SIGINT);
    const CliResult result = WaitCli(pid, Scratch());
    EXPECT_EQ(result.signal, SIGINT);
    EXPECT_THROW(platform::ConnectToLoopback(*port), platform::ConnectionRefusedError);
}

// Ctrl+C while a record is on its way: the half-made database is deleted from the handheld and
// the sync ended as cancelled before the program ends as the signal does.
TEST_F(SendTest, CtrlCDuringTheSessionTidiesTheHandheld) {
    WriteLogos();
    Script script;
    script.faultFunction = 0x21;  // WriteRecord, not answered
    script.swallow = true;
    const pid_t pid = Start({"send", "telia.nol", "--port", "0"});
    const std::optional<std::uint16_t> port = WaitForPort();
    ASSERT_TRUE(port);
    fake_handheld::FakeHandheld handheld(*port, script);
    ASSERT_TRUE(handheld.WaitForFault());
    ::kill(pid, SIGINT);
    const CliResult result = WaitCli(pid, Scratch());
    const fake_handheld::Outcome outcome = handheld.Finish();
    EXPECT_EQ(result.signal, SIGINT);
    EXPECT_EQ(fake_handheld::Held(outcome, "telia"), nullptr);
    EXPECT_EQ(outcome.endCode, 2);
    EXPECT_TRUE(outcome.desktopClosed);
}

}  // namespace

}  // namespace cli_test
