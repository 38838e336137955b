/*
 * Offers logos to a handheld over the network, as databases made in memory. The window's thread
 * makes them, opens the listener and starts one thread, which waits for a handheld and runs the
 * install. That thread changes nothing in the sender itself: it posts tasks to the window's
 * thread, which update the panel, and a last one that calls Finish. Both sides share a Run, whose
 * `cancel` carries a stop to the thread and whose `gone` turns late tasks into no-ops. A new send
 * starts only after Finish has cleared sending_.
 */
#include "form/SendToHandheld.h"

#include <exception>
#include <utility>

#include "form/FormModel.h"
#include "form/SelectedLogos.h"
#include "form/SendPanelDesign.h"
#include "hotsync/DatabaseImage.h"
#include "hotsync/NetSyncListener.h"
#include "hotsync/SyncError.h"
#include "logo/LogoDatabase.h"
#include "palmdesktop/AddToPalm.h"
#include "platform/RunError.h"
#include "platform/TextEncoding.h"

namespace form {

namespace {

// The progress line's states of a database.
constexpr const char* kWaitingState = "waiting";
constexpr const char* kSendingState = "sending";
constexpr const char* kInstalledState = "installed";
constexpr const char* kLeftAloneState = "left as it is";
constexpr const char* kNotSentState = "not sent";

// The window has no --port to choose: the other program must let go of it.
constexpr const char* kPortAdvice = ": close it, then send again";
constexpr const char* kNotSentHeading = "Not sent to the handheld:";
constexpr const char* kNothingSentHeading = "Nothing was sent to the handheld:\n";
constexpr const char* kSameDatabase = "its database would have the name of that of ";
constexpr const char* kCancelledText = "Sending cancelled; nothing was sent";
constexpr const char* kCancelledAfter = "; the rest was cancelled";

std::string Whose(const std::string& userName) {
    return userName.empty() ? "Sending to the handheld (no user name set on it)"
                            : "Sending to " + userName + "'s handheld";
}

}  // namespace

// One send's state shared with its thread. `gone` is read and written on the window's thread
// only: the tasks the thread posts look at it before they touch the sender.
struct SendToHandheld::Run {
    // Set on the window's thread by CancelClick and the destructor. AcceptOne gets its address on
    // the session's thread, so the Run must outlive that call, which the thread's own shared_ptr
    // ensures.
    platform::CancelFlag cancel{false};
    bool gone = false;
    // Made on the window's thread, then used and reset by the session's thread. Once that thread
    // has started, the window's thread must not touch it.
    std::unique_ptr<hotsync::NetSyncListener> listener;
    // In the same order as names_ and progressLines_: the index that the session reports is used
    // for those two.
    std::vector<hotsync::DatabaseImage> databases;
    hotsync::LinkLimits limits;
};

// The session's progress, on the session's thread, posted to the window's.
class SendToHandheld::Progress : public hotsync::InstallProgress {
public:
    // The sender is only passed on from here by address; its members are used in the posted tasks
    // alone, on the window's thread.
    Progress(std::shared_ptr<Run> run, SendToHandheld& sender, WindowThread& window)
        : run_(std::move(run)), sender_(sender), window_(window) {}

    void Connected(const std::string& userName) override {
        // The name is copied into the task, which runs later, when the caller's string may be
        // gone.
        Post([userName](SendToHandheld& sender) { sender.Connected(userName); });
    }
    void Installing(std::size_t index) override {
        Post([index](SendToHandheld& sender) { sender.Reached(index, kSendingState); });
    }
    void Done(std::size_t index, const hotsync::InstallResult& result) override {
        // Each state other than kInstalled and kLeftAlone reads as "not sent". The task can keep
        // the bare pointer, as these texts are constants that last as long as the program.
        const char* state = result.state == hotsync::InstallState::kInstalled   ? kInstalledState
                            : result.state == hotsync::InstallState::kLeftAlone ? kLeftAloneState
                                                                                : kNotSentState;
        Post([index, state](SendToHandheld& sender) { sender.Reached(index, state); });
    }

    // Runs `task` on the window's thread unless the sender has gone by then.
    void Post(std::function<void(SendToHandheld&)> task) {
        // Captures the Run and the sender's address, not this Progress, which ends with the
        // session while its tasks may still be waiting in the window's queue.
        window_.Post([run = run_, sender = &sender_, task = std::move(task)] {
            if (!run->gone)
                task(*sender);
        });
    }

private:
    std::shared_ptr<Run> run_;
    SendToHandheld& sender_;
    WindowThread& window_;
};

// guard_ is built from services_, not from the parameter, which has been moved from by then. That
// needs services_ to be declared before guard_ in the class, because members are initialised in
// the order of declaration.
SendToHandheld::SendToHandheld(SendView& view, SendServices services)
    : view_(view), services_(std::move(services)), guard_(services_.messages) {
    // Start calls `addresses` without a check, so a caller that leaves it empty gets the
    // platform's own.
    if (!services_.addresses)
        services_.addresses = platform::LocalIPv4Addresses;
}

SendToHandheld::~SendToHandheld() {
    // `gone` comes first, so that tasks already posted do nothing when they run after the sender's
    // end; `cancel` then lets the thread stop waiting. run_ is null when no send is under way.
    if (run_) {
        run_->gone = true;
        run_->cancel = true;
    }
    // Destroying a std::thread that is still joinable ends the program, and this one also uses the
    // sender's address.
    if (thread_.joinable())
        thread_.join();
}

void SendToHandheld::ButtonSendClick(const FormModel& model) {
    guard_.Run([this, &model] {
        // True from the end of Start until Finish, so a second click during a send is ignored.
        if (sending_)
            return;
        // Every database is made before anything listens: one that cannot be made stops it.
        std::vector<hotsync::DatabaseImage> databases;
        // Two or more selected logo files are sent as a selection; otherwise the window's loaded
        // logo goes, and with none loaded the click does nothing.
        if (SeveralLogosSelected(model.Browsing())) {
            const SelectedLogos selected = model.ReadSelection();
            if (const std::string refusal = Refusal(selected); !refusal.empty()) {
                Warn(refusal);
                return;
            }
            for (const SelectedLogo& logo : selected.logos)
                databases.push_back(DatabaseOf(logo.logo, logo.name));
        } else if (model.Loaded() != nullptr) {
            databases.push_back(DatabaseOf(*model.Loaded(), model.LoadedName()));
        } else {
            return;
        }
        Start(std::move(databases));
    });
}

hotsync::DatabaseImage SendToHandheld::DatabaseOf(const logo::Logo& logo,
                                                  const std::string& name) const {
    // The logo is encoded as a whole database and read back as an image, without a file between.
    // The clock is read anew for each logo.
    return hotsync::ReadDatabaseImage(logo::EncodeLogoDatabase(logo, name, services_.now()));
}

// A selection goes whole or not at all: a file that cannot be read, or two that would make one
// database on the handheld (the later would replace the earlier), stop it before it listens.
std::string SendToHandheld::Refusal(const SelectedLogos& selected) {
    // Files that could not be read are listed first, then the clashes among those that could.
    std::vector<std::string> lines;
    for (const UnreadLogo& unread : selected.unread)
        lines.push_back(unread.name + ": " + unread.why);
    const std::vector<palmdesktop::LogoToAdd> toSend = selected.ToAdd();
    for (const palmdesktop::SameDatabase& pair : palmdesktop::FindSameDatabases(toSend))
        lines.push_back(toSend[pair.later].logoFileName + ": " + kSameDatabase +
                        toSend[pair.earlier].logoFileName);
    if (lines.empty())
        return {};
    // Twice the panel's four lines, so nine problems show as eight lines and "… and 1 more".
    return kNothingSentHeading + FirstLines(lines, send_design::kProgressLines * 2);
}

void SendToHandheld::Warn(const std::string& text) {
    services_.messages.Show(text, kApplicationTitle,
                            platform::mb::kIconWarning | platform::mb::kOk);
}

void SendToHandheld::Start(std::vector<hotsync::DatabaseImage> databases) {
    auto run = std::make_shared<Run>();
    try {
        // Tried before the sender's own state changes: if the port is taken, names_, run_ and
        // sending_ are as they were and the user can click again. Other exceptions pass up to the
        // guard in ButtonSendClick.
        run->listener = std::make_unique<hotsync::NetSyncListener>(services_.port);
    } catch (const platform::PortInUseError& error) {
        view_.ShowSendOutcome({});
        Warn(hotsync::PortInUseWords(error.port()) + kPortAdvice);
        return;
    }
    run->databases = std::move(databases);
    run->limits = services_.limits;

    // Both lists are rebuilt together, one entry for each database, since Reached uses one index
    // for both. The name is kept as UTF-8 for display.
    names_.clear();
    progressLines_.clear();
    reached_ = 0;
    for (const hotsync::DatabaseImage& database : run->databases) {
        names_.push_back(platform::AnsiToUtf8(database.name));
        progressLines_.push_back(names_.back() + ": " + kWaitingState);
    }
    // Read before the thread starts, because the thread resets the listener and the pointer may be
    // null soon after.
    const std::uint16_t port = run->listener->Port();

    // Assigning to a std::thread that is still joinable would end the program.
    if (thread_.joinable())
        thread_.join();
    // The thread holds its own reference to the Run, so the listener, databases and cancel flag
    // live until it is done, even after Finish has reset run_.
    thread_ = std::thread([run, this, &window = services_.windowThread] {
        SendReport report;
        {
            // The link lives in an inner scope, so it is destroyed before the task for Finish is
            // posted.
            std::unique_ptr<hotsync::NetSyncLink> link;
            try {
                // A stop comes out as StoppedError and counts as cancelled, not as a failure.
                // After either exception `link` stays null and no session is run.
                link = run->listener->AcceptOne(std::nullopt, &run->cancel, run->limits);
            } catch (const hotsync::StoppedError&) {
                report.cancelled = true;
            } catch (const std::exception& error) {
                report.failure = error.what();
            }
            // The port is let go at once: a second handheld is refused while this one syncs.
            run->listener.reset();
            if (link) {
                Progress progress(run, *this, window);
                report.session = hotsync::RunInstall(*link, run->databases, &progress);
                // A stop or failure during the session goes into the same fields as one during the
                // wait, so Finish need not tell them apart.
                report.cancelled = report.session->stopped;
                report.failure = report.session->failure;
            }
        }
        // Posted after the session's progress tasks. The lambda is mutable so that it can move the
        // report on.
        window.Post([run, this, report = std::move(report)]() mutable {
            if (!run->gone)
                Finish(std::move(report));
        });
    });
    // Set only once the thread exists: if starting it throws, sending_ stays false. The thread may
    // already be posting, but its tasks need the window's thread, which is still busy here.
    run_ = std::move(run);
    sending_ = true;
    listeningPort_ = port;
    panel_ = SendPanelText{hotsync::WaitingLine(port, services_.addresses()), {}};
    view_.ShowSendOutcome({});
    ShowProgress();
}

void SendToHandheld::CancelClick() {
    // Only asks for the stop. The panel stays and sending_ holds until the thread has noticed and
    // Finish runs; after that run_ is null and a click does nothing.
    if (run_)
        run_->cancel = true;
}

void SendToHandheld::ShowProgress() {
    // The lines up to the latest database reached, as many as the panel holds.
    const std::size_t shown = send_design::kProgressLines;
    // With four lines, reaching index 5 gives first = 2 and shows 2 to 5; reaching index 2 gives
    // 0. Comparing before subtracting keeps the unsigned value from wrapping.
    const std::size_t first = reached_ + 1 > shown ? reached_ + 1 - shown : 0;
    panel_.progress.clear();
    for (std::size_t i = first; i < progressLines_.size() && i < first + shown; ++i)
        panel_.progress += (i == first ? "" : "\n") + progressLines_[i];
    view_.ShowSendPanel(panel_);
}

void SendToHandheld::Connected(const std::string& userName) {
    // Zero means that no handheld is awaited: the thread gives up the listener before the session
    // begins.
    listeningPort_ = 0;
    panel_.status = Whose(userName);
    ShowProgress();
}

void SendToHandheld::Reached(std::size_t index, const std::string& state) {
    if (index >= progressLines_.size())
        return;
    progressLines_[index] = names_[index] + ": " + state;
    // The latest report decides which lines ShowProgress picks, so the panel scrolls along with
    // the session.
    reached_ = index;
    ShowProgress();
}

void SendToHandheld::Finish(SendReport report) {
    // The thread has posted its last task by now, so this waits only for it to return.
    if (thread_.joinable())
        thread_.join();
    sending_ = false;
    listeningPort_ = 0;
    run_.reset();
    view_.CloseSendPanel();
    view_.ShowSendOutcome(OutcomeText(report));
    // The outcome text is taken before the report is moved away; the warning then reads the stored
    // one. It comes last, so the panel is closed and sending_ cleared before a box goes up.
    lastSend_ = std::move(report);
    WarnAboutFailures(*lastSend_);
}

std::string SendToHandheld::OutcomeText(const SendReport& report) const {
    std::vector<std::string> installed;
    if (report.session) {
        // Results and names match by index; both bounds are checked in case the session holds
        // fewer results than there are databases.
        for (std::size_t i = 0; i < report.session->results.size() && i < names_.size(); ++i) {
            if (report.session->results[i].state == hotsync::InstallState::kInstalled)
                installed.push_back(names_[i]);
        }
    }
    // Without a cancel the text is empty here, and WarnAboutFailures is left to tell the reason.
    if (installed.empty())
        return report.cancelled ? kCancelledText : std::string();
    // `session` is set here, since `installed` is filled from it alone. Cancelled after two of
    // three databases, the text gets the addition about the rest; if all three were installed, the
    // cancel came too late to matter and is not mentioned.
    return hotsync::InstalledWords(installed, report.session->userName) +
           (report.cancelled && installed.size() < names_.size() ? kCancelledAfter : "");
}

void SendToHandheld::WarnAboutFailures(const SendReport& report) {
    // The user asked for the stop, so the outcome line is enough and no box follows.
    if (report.cancelled)
        return;
    std::string lines;
    if (report.session) {
        for (std::size_t i = 0; i < report.session->results.size() && i < names_.size(); ++i) {
            const hotsync::InstallResult& result = report.session->results[i];
            if (result.state == hotsync::InstallState::kLeftAlone ||
                result.state == hotsync::InstallState::kFailed)
                lines += "\n" + names_[i] + ": " + result.note;
        }
    }
    // The general failure is used only when no database has a line of its own, as when the wait
    // failed and there is no session.
    if (lines.empty() && !report.failure.empty())
        lines = "\n" + report.failure;
    if (lines.empty())
        return;
    Warn(kNotSentHeading + lines);
}

}  // namespace form
