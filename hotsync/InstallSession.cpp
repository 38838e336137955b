#include "hotsync/InstallSession.h"

#include <exception>
#include <optional>

#include "hotsync/DlpClient.h"
#include "hotsync/DlpLayout.h"
#include "hotsync/SyncError.h"
#include "platform/TextEncoding.h"

namespace hotsync {

namespace {

const std::uint32_t kLogoType = FourCcValue("Icon");
const std::uint32_t kLogoCreator = FourCcValue("Sorv");

// The handheld's log holds short lines: past this many bytes the names are cut with "...".
constexpr std::size_t kLongestLogLine = 200;

// The termination code that tells the handheld why the sync ends after `error`.
std::uint16_t TerminationFor(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const StoppedError&) {
        return dlp::end_of_sync::kUserCancelled;
    } catch (const DlpError& dlpError) {
        return dlpError.code() == dlp::error::kMemory ||
                       dlpError.code() == dlp::error::kNotEnoughSpace
                   ? dlp::end_of_sync::kOutOfMemory
                   : dlp::end_of_sync::kOther;
    } catch (...) {
        return dlp::end_of_sync::kOther;
    }
}

// Errors after which the link still carries requests: the handheld refused one (DLP error) or
// this computer stopped the session. After the others (the link dropped, fell silent, broke the
// protocol, the handheld cancelled) nothing more is sent.
bool LinkStillUsable(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const StoppedError&) {
        return true;
    } catch (const DlpError&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string Words(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    }
}

class Session {
public:
    Session(Transport& link, std::span<const DatabaseImage> databases, InstallProgress* progress)
        : link_(link), client_(link), databases_(databases), progress_(progress) {
        report_.results.resize(databases.size());
    }

    InstallReport Run() {
        std::exception_ptr failure;
        try {
            link_.Open();
            opened_ = true;
            const SystemInfo system = client_.ReadSysInfo();
            const UserInfo user = client_.ReadUserInfo();
            report_.connected = true;
            report_.userName = platform::AnsiToUtf8(user.userName);
            if (progress_ != nullptr)
                progress_->Connected(report_.userName);
            client_.OpenConduit();
            for (std::size_t i = 0; i < databases_.size(); ++i)
                Install(i, system);
            if (!installedNames_.empty())
                client_.AddSyncLogEntry(InstallLogLine(installedNames_));
            client_.EndOfSync(dlp::end_of_sync::kNormal);
        } catch (const SyncError&) {
            failure = std::current_exception();
        } catch (const platform::RunError&) {
            failure = std::current_exception();  // the network failed below the link
        }
        if (failure)
            EndAfter(failure);
        link_.Close();
        return report_;
    }

private:
    void Install(std::size_t index, const SystemInfo& system) {
        const DatabaseImage& image = databases_[index];
        InstallResult& result = report_.results[index];
        current_ = index;
        if (progress_ != nullptr)
            progress_->Installing(index);
        if (const std::optional<HeldDatabase> held = client_.FindDatabase(image.name, system)) {
            if (held->type != kLogoType || held->creator != kLogoCreator) {
                result.state = InstallState::kLeftAlone;
                result.note = LeftAloneWords(platform::AnsiToUtf8(held->name),
                                             FourCcText(held->type), FourCcText(held->creator));
                current_.reset();
                if (progress_ != nullptr)
                    progress_->Done(index, result);
                return;
            }
            client_.DeleteDatabase(image.name);
        }
        open_ = client_.CreateDatabase(image);
        if (!image.appInfo.empty())
            client_.WriteAppBlock(*open_, image.appInfo);
        for (const DatabaseRecord& record : image.records)
            client_.WriteRecord(*open_, record);
        const std::uint8_t handle = *open_;
        open_.reset();
        client_.CloseDatabase(handle);
        result.state = InstallState::kInstalled;
        installedNames_.push_back(image.name);
        current_.reset();
        if (progress_ != nullptr)
            progress_->Done(index, result);
    }

    // Tidies up after `failure`: a half-made database is closed and deleted, and the sync ended
    // with the reason, as far as the link still carries requests.
    void EndAfter(const std::exception_ptr& failure) {
        report_.failure = Words(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const StoppedError&) {
            report_.stopped = true;
        } catch (...) {
        }
        if (current_) {
            InstallResult& result = report_.results[*current_];
            result.state = InstallState::kFailed;
            result.note = report_.failure;
        }
        // Before the ritual is through, the link carries no DLP request.
        if (!opened_ || !LinkStillUsable(failure))
            return;
        if (report_.stopped)
            link_.WindDown();
        try {
            if (open_) {
                client_.CloseDatabase(*open_);
                client_.DeleteDatabase(databases_[*current_].name);
            }
            if (!installedNames_.empty())
                client_.AddSyncLogEntry(InstallLogLine(installedNames_));
            client_.EndOfSync(TerminationFor(failure));
        } catch (const platform::RunError&) {
            // The first failure is the one reported; the link is closed below either way.
        }
        if (current_ && progress_ != nullptr)
            progress_->Done(*current_, report_.results[*current_]);
    }

    Transport& link_;
    DlpClient client_;
    std::span<const DatabaseImage> databases_;
    InstallProgress* progress_;
    InstallReport report_;
    std::vector<std::string> installedNames_;
    bool opened_ = false;                 // the ritual is through
    std::optional<std::size_t> current_;  // the database being made
    std::optional<std::uint8_t> open_;    // its handle once created
};

}  // namespace

std::string InstallLogLine(const std::vector<std::string>& names) {
    std::string line = "Brivelink installed ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string part = (i == 0 ? "" : ", ") + names[i];
        if (line.size() + part.size() > kLongestLogLine) {
            line += ", ...";
            break;
        }
        line += part;
    }
    return line;
}

std::string InstalledWords(const std::vector<std::string>& names, const std::string& userName) {
    std::string words;
    for (const std::string& name : names)
        words += (words.empty() ? "" : ", ") + name;
    return words + " installed for " +
           (userName.empty() ? "the handheld's user (no name set)" : userName);
}

InstallReport RunInstall(Transport& link, std::span<const DatabaseImage> databases,
                         InstallProgress* progress) {
    return Session(link, databases, progress).Run();
}

}  // namespace hotsync
