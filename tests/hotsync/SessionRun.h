// One install session between the program's side (listener, link, session) and the stand-in
// handheld, both in this process: the shared step of the session tests.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "hotsync/DatabaseImage.h"
#include "hotsync/InstallSession.h"
#include "hotsync/NetSyncListener.h"
#include "support/FakeHandheld.h"

namespace hotsync_test {

struct SessionRun {
    hotsync::InstallReport report;
    fake_handheld::Outcome handheld;
};

// Limits far above the idle time of a loopback session, so that only a fault hits them.
inline hotsync::LinkLimits GuardLimits() {
    return {std::chrono::seconds(10), std::chrono::seconds(5)};
}

// Runs the session; `during` runs beside it on a thread of its own (to stop it, to connect a
// second handheld) and is joined before the stand-in's outcome is read.
SessionRun RunSession(
    fake_handheld::Script script, const std::vector<hotsync::DatabaseImage>& databases,
    hotsync::LinkLimits limits = GuardLimits(), const platform::CancelFlag* cancel = nullptr,
    std::function<void(fake_handheld::FakeHandheld&, std::uint16_t port)> during = {});

// The logo database `add` would queue for the logo file `fileName`, taken apart.
hotsync::DatabaseImage LogoImage(const std::string& fileName);

}  // namespace hotsync_test
