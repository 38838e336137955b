#include "cli/SendCommand.h"

#include <exception>
#include <memory>

#include "cli/Console.h"
#include "cli/LogoFile.h"
#include "cli/TerminalText.h"
#include "hotsync/DatabaseImage.h"
#include "hotsync/InstallSession.h"
#include "hotsync/NetSyncListener.h"
#include "hotsync/SyncError.h"
#include "logo/LogoDatabase.h"
#include "platform/CancelOnSignal.h"
#include "platform/RunError.h"
#include "platform/TextEncoding.h"

namespace cli {

namespace {

// The database of one logo file, as `add` queues it: a logo database as it is, any other logo
// encoded.
hotsync::DatabaseImage DatabaseOf(const std::string& file, const LogoOptions& options,
                                  std::chrono::system_clock::time_point when) {
    const logo::Logo logo = LoadLogo(file, options);
    const std::vector<std::uint8_t> bytes =
        logo.database ? logo.database->bytes
                      : logo::EncodeLogoDatabase(logo, LogoFileName(file), when);
    return hotsync::ReadDatabaseImage(bytes);
}

}  // namespace

int RunSend(const std::vector<std::string>& files, const LogoOptions& options,
            const SendOptions& send, std::chrono::system_clock::time_point when) {
    std::vector<hotsync::DatabaseImage> databases;
    for (const std::string& file : files) {
        try {
            databases.push_back(DatabaseOf(file, options, when));
        } catch (const std::exception& error) {
            PrintError(file, error.what());
            return exit_code::kFailure;
        }
    }

    platform::CancelFlag cancel{false};
    platform::CancelOnSignal signals(cancel);
    std::unique_ptr<hotsync::NetSyncListener> listener;
    try {
        listener = std::make_unique<hotsync::NetSyncListener>(send.port);
    } catch (const platform::PortInUseError& error) {
        PrintNote(hotsync::PortInUseWords(error.port()) + ": close it or choose --port");
        return exit_code::kFailure;
    } catch (const platform::RunError& error) {
        PrintNote(error.what());
        return exit_code::kFailure;
    }
    WriteErr(HostForTerminal(hotsync::WaitingLine(listener->Port(), platform::LocalIPv4Addresses()))
                 .bytes +
             "\n");

    std::unique_ptr<hotsync::NetSyncLink> link;
    try {
        std::optional<std::chrono::milliseconds> timeout;
        if (send.timeoutSeconds)
            timeout = std::chrono::seconds(*send.timeoutSeconds);
        link = listener->AcceptOne(timeout, &cancel, hotsync::LinkLimits{});
    } catch (const hotsync::StoppedError&) {
        signals.EndAsSignalled();
    } catch (const platform::RunError& error) {
        PrintNote(error.what());
        return exit_code::kFailure;
    }
    if (!link) {
        PrintNote("no handheld started a HotSync within " + std::to_string(*send.timeoutSeconds) +
                  " s");
        return exit_code::kFailure;
    }
    listener.reset();

    const hotsync::InstallReport report = hotsync::RunInstall(*link, databases, nullptr);
    bool allInstalled = report.failure.empty();
    for (std::size_t i = 0; i < databases.size(); ++i) {
        const hotsync::InstallResult& result = report.results[i];
        const std::string name = platform::AnsiToUtf8(databases[i].name);
        switch (result.state) {
            case hotsync::InstallState::kInstalled:
                WriteOut(HostForTerminal(hotsync::InstalledWords({name}, report.userName)).bytes +
                         "\n");
                break;
            case hotsync::InstallState::kLeftAlone:
            case hotsync::InstallState::kFailed:
                PrintError(name, result.note);
                allInstalled = false;
                break;
            case hotsync::InstallState::kWaiting:
                allInstalled = false;
                break;
        }
    }
    if (report.stopped) {
        FlushOut();
        signals.EndAsSignalled();
    }
    if (!report.failure.empty()) {
        bool named = false;
        for (const hotsync::InstallResult& result : report.results)
            named = named || result.state == hotsync::InstallState::kFailed;
        if (!named)
            PrintNote(report.failure);
    }
    return allInstalled ? exit_code::kSuccess : exit_code::kFailure;
}

}  // namespace cli
