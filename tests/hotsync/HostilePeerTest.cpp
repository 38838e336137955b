// Peers that are no handheld, or a handheld that sends lies: each is refused with a clear error,
// the link closed, and nothing it announced is believed before it is checked.
#include <gtest/gtest.h>

#include "SessionRun.h"

namespace hotsync_test {

namespace {

using Bytes = std::vector<std::uint8_t>;
using fake_handheld::Script;

struct HostileCase {
    const char* name;
    Script script;
    std::string failure;
};

Script Opening(Bytes bytes, std::chrono::milliseconds pause = std::chrono::milliseconds(0)) {
    Script script;
    script.rawOpening = std::move(bytes);
    script.bytePause = pause;
    return script;
}

// A handheld that answers `function` with `payload` (a DLP reply of its own making).
Script Lying(std::uint8_t function, Bytes payload) {
    Script script;
    script.faultFunction = function;
    script.rawReply = std::move(payload);
    return script;
}

Bytes Greeting() {
    Bytes frame = {0x01, 0xFF, 0x00, 0x00, 0x00, 0x16};
    frame.resize(6 + 22, 0);
    frame[6] = 0x90;
    return frame;
}

// The silence limit of these cases: far above the idle time of a loopback reply.
constexpr std::chrono::milliseconds kLimit{500};

std::vector<HostileCase> Cases() {
    return {
        {"FourGibFrameLength", Opening({0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
         "the handheld announced a packet of 4294967295 bytes, more than the 1 MiB a HotSync "
         "packet may hold"},
        {"JustOverOneMib", Opening({0x01, 0xFF, 0x00, 0x10, 0x00, 0x01}),
         "the handheld announced a packet of 1048577 bytes, more than the 1 MiB a HotSync packet "
         "may hold"},
        {"Garbage", Opening({'G', 'E', 'T', ' ', '/', ' ', 'H', 'T', 'T', 'P'}),
         "the handheld broke the HotSync protocol: a frame of unknown type 71"},
        {"GreetingOfWrongSize", Opening({0x01, 0xFF, 0x00, 0x00, 0x00, 0x02, 0x90, 0x01}),
         "the handheld broke the HotSync protocol: the greeting is not the ritual's (2 bytes, "
         "expected 22)"},
        {"EmptyFrame", Opening({0x01, 0xFF, 0x00, 0x00, 0x00, 0x00}),
         "the handheld broke the HotSync protocol: an empty packet"},
        // One byte of the greeting every 100 ms: a whole packet takes 2.8 s, far past the limit,
        // however slow the machine.
        {"SlowLoris", Opening(Greeting(), std::chrono::milliseconds(100)),
         "the handheld fell silent (no answer for 0.5 s)"},
        {"ReplyOfAnotherFunction", Lying(0x12, {0x90, 0x00, 0x00, 0x00}),
         "the handheld broke the HotSync protocol: request 18 answered as 16"},
        {"RequestWhereReplyIsDue", Lying(0x12, {0x12, 0x00}),
         "the handheld broke the HotSync protocol: a request came where a reply was due"},
        {"ArgumentPastItsEnd", Lying(0x10, {0x90, 0x01, 0x00, 0x00, 0x20, 0xC8, 0x00, 0x00}),
         "the handheld broke the HotSync protocol: the reply runs past its end"},
        {"LongArgumentOf4Gib",
         Lying(0x10, {0x90, 0x01, 0x00, 0x00, 0x60, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}),
         "the handheld broke the HotSync protocol: the reply runs past its end"},
        {"UserInfoTooShort", Lying(0x10, {0x90, 0x01, 0x00, 0x00, 0x20, 0x04, 0, 0, 0, 1}),
         "the handheld broke the HotSync protocol: the reply to request 16 is too short"},
        {"UserNamePastItsArgument",
         [] {
             Bytes reply = {0x90, 0x01, 0x00, 0x00, 0x20, 30};
             reply.resize(6 + 30, 0);
             reply[6 + 28] = 200;  // a name of 200 bytes in an argument of 30
             return Lying(0x10, reply);
         }(),
         "the handheld broke the HotSync protocol: the user information runs past its end"},
        {"ReplyWithoutItsError", Lying(0x2E, {0xAE, 0x00}),
         "the handheld broke the HotSync protocol: the reply runs past its end"},
        {"DatabaseInfoOfWrongSize",
         Lying(0x39, {0xB9, 0x01, 0x00, 0x00, 0x20, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 0}),
         "the handheld broke the HotSync protocol: the database found runs past its end"},
    };
}

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostilePeerTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePeerTest, IsRefusedAndTheLinkClosed) {
    const HostileCase& c = GetParam();
    const SessionRun run = RunSession(c.script, {LogoImage("telia.nol")}, {kLimit, kLimit});
    EXPECT_EQ(run.report.failure, c.failure);
    EXPECT_TRUE(run.handheld.desktopClosed);
    ASSERT_EQ(run.report.results.size(), 1u);
    EXPECT_NE(run.report.results[0].state, hotsync::InstallState::kInstalled);
    // Nothing more went to a peer that lied.
    EXPECT_FALSE(run.handheld.endCode.has_value());
}

INSTANTIATE_TEST_SUITE_P(Peers, HostilePeerTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace hotsync_test
