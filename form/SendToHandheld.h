// "Send to Handheld": the loaded logo (or the selected ones) straight to a handheld by a network
// HotSync of Brivelink's own (hotsync/), no Palm Desktop needed.
//
// A click makes the databases first (an error stops there, in the standard error box, before
// anything listens), then listens on the port (a taken port is told in a warning box) and
// opens the waiting panel (SendView) with the command line's words: where to point the
// handheld. The wait and the session run on a thread of their own, whose every result comes
// back through the window's thread (WindowThread): the panel's progress, one line per
// database, and at the end the outcome line, what was installed for which handheld user,
// with a warning box for what was not and why (the words of hotsync/SyncError.cpp). The
// panel's Cancel ends the wait at once, or stops the session as Ctrl+C does on the command
// line: the handheld is tidied up (nothing half-written stays) and the sync ended. The
// window's thread never waits for the handheld.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "form/EventGuard.h"
#include "form/SendView.h"
#include "form/WindowThread.h"
#include "hotsync/DatabaseImage.h"
#include "hotsync/InstallSession.h"
#include "hotsync/NetSyncLayout.h"
#include "hotsync/NetSyncLink.h"
#include "logo/Logo.h"
#include "platform/MessageBox.h"
#include "platform/Sockets.h"

namespace form {

class FormModel;
struct SelectedLogos;

// What the sender works with; all must outlive it.
struct SendServices {
    platform::MessageBoxService& messages;
    // Where the session's results come back to.
    WindowThread& windowThread;
    // The current time, stamped into the logo databases.
    std::function<std::chrono::system_clock::time_point()> now;
    // The port listened on; 0: one the system picks (tests).
    std::uint16_t port = hotsync::netsync::kDefaultPort;
    hotsync::LinkLimits limits = {};
    // This computer's addresses for the waiting words; platform::LocalIPv4Addresses when empty.
    std::function<std::vector<platform::HostAddress>()> addresses = {};
};

// How the last send ended, for views and tests.
struct SendReport {
    bool cancelled = false;                         // Cancel ended it
    std::optional<hotsync::InstallReport> session;  // none: no handheld connected
    std::string failure;                            // what ended it early; empty when nothing did
};

class SendToHandheld {
public:
    SendToHandheld(SendView& view, SendServices services);
    // A send still running is cancelled, and its thread waited for: the wait ends at once,
    // a session once the handheld is tidied up (each request bounded by LinkLimits::windDown).
    ~SendToHandheld();
    SendToHandheld(const SendToHandheld&) = delete;
    SendToHandheld& operator=(const SendToHandheld&) = delete;

    // "Send to Handheld": sends the logo `model` has loaded, or with two or more logo files
    // selected every one of them (FormModel::ReadSelection), each its own database, in one
    // session; a selected file that cannot be read, or two that would make one database, stop
    // it in a warning box before anything listens. Nothing when no logo is loaded or a send
    // runs.
    void ButtonSendClick(const FormModel& model);
    // The panel's Cancel.
    void CancelClick();

    bool Sending() const noexcept { return sending_; }
    // The port listened on while waiting for the handheld; 0 when not listening.
    std::uint16_t ListeningPort() const noexcept { return listeningPort_; }
    const SendPanelText& PanelText() const noexcept { return panel_; }
    const std::optional<SendReport>& LastSend() const noexcept { return lastSend_; }

private:
    struct Run;
    class Progress;

    hotsync::DatabaseImage DatabaseOf(const logo::Logo& logo, const std::string& name) const;
    static std::string Refusal(const SelectedLogos& selected);
    void Warn(const std::string& text);
    void Start(std::vector<hotsync::DatabaseImage> databases);
    void ShowProgress();
    void Connected(const std::string& userName);
    void Reached(std::size_t index, const std::string& state);
    void Finish(SendReport report);
    std::string OutcomeText(const SendReport& report) const;
    void WarnAboutFailures(const SendReport& report);

    SendView& view_;
    SendServices services_;
    EventGuard guard_;
    bool sending_ = false;
    std::uint16_t listeningPort_ = 0;
    SendPanelText panel_;
    std::vector<std::string> names_;          // the databases' names (UTF-8)
    std::vector<std::string> progressLines_;  // one per database
    std::size_t reached_ = 0;                 // the latest database the session reached
    std::optional<SendReport> lastSend_;
    std::shared_ptr<Run> run_;
    std::thread thread_;
};

}  // namespace form
