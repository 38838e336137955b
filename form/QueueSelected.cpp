#include "form/QueueSelected.h"

#include <exception>
#include <new>
#include <vector>

#include "form/WaitingText.h"
#include "palmdesktop/AddToPalm.h"
#include "palmdesktop/JPilotQueue.h"
#include "palmdesktop/NotQueued.h"

namespace form {

namespace {

// The files a tooltip or a box lists at most; the rest are counted.
constexpr std::size_t kFilesListed = 20;

constexpr const char* kLogosQueuedFor = " logos queued for ";
constexpr const char* kQueuedFor = " queued for ";
constexpr const char* kOneNotQueued = "1 file not queued";
constexpr const char* kNotQueued = " files not queued";
// "small.bmp not queued: Invalid file : ..."
constexpr const char* kFileNotQueued = " not queued: ";
constexpr const char* kNameSeparator = ": ";

// Why the target did not take a logo of the batch, in the command line's words.
std::string WhyNotQueued(const palmdesktop::BatchAddOutcome& result, const std::string& userName) {
    if (result.failure) {
        try {
            std::rethrow_exception(result.failure);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const palmdesktop::QueueFileError& error) {
            // J-Pilot's file or folder at fault, not the logo.
            return error.Path() + kNameSeparator + error.what();
        } catch (const std::exception& error) {
            return error.what();
        }
    }
    // A target that cannot tell why.
    const palmdesktop::AddOutcome& outcome = result.outcome;
    return palmdesktop::NotQueuedText(outcome.databaseName, userName, outcome.installFolder);
}

}  // namespace

SelectionQueued QueueSelected(palmdesktop::InstallTargets& targets, int index,
                              const std::string& userName, const SelectedLogos& selected,
                              std::chrono::system_clock::time_point now) {
    const std::vector<palmdesktop::LogoToAdd> toAdd = selected.ToAdd();
    const std::vector<palmdesktop::BatchAddOutcome> results =
        palmdesktop::AddAllToPalm(targets, index, toAdd, now);

    SelectionQueued report;
    std::vector<std::string> queuedNames;
    // The files missed with why: those that could not be read, then those the target did not
    // take.
    std::vector<UnreadLogo> missed = selected.unread;
    const palmdesktop::AddOutcome* where = nullptr;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const palmdesktop::AddOutcome& outcome = results[i].outcome;
        if (!results[i].failure && outcome.queued) {
            queuedNames.push_back(outcome.queuedName);
            if (!where)
                where = &outcome;
        } else {
            missed.push_back({toAdd[i].logoFileName, WhyNotQueued(results[i], userName)});
        }
    }
    report.queued = queuedNames.size();
    report.missed = missed.size();

    if (!where) {
        std::vector<std::string> lines;
        for (const UnreadLogo& file : missed)
            lines.push_back(file.name + kNameSeparator + file.why);
        report.warning = FirstLines(lines, kFilesListed);
        return report;
    }
    report.line = (report.queued == 1 ? queuedNames.front() + kQueuedFor
                                      : std::to_string(report.queued) + kLogosQueuedFor) +
                  userName + WaitingText(targets, index);
    if (report.missed > 0) {
        report.line +=
            kOutcomeSeparator + (report.missed == 1 ? std::string(kOneNotQueued)
                                                    : std::to_string(report.missed) + kNotQueued);
    }

    std::vector<std::string> listed = std::move(queuedNames);
    for (const UnreadLogo& file : missed)
        listed.push_back(file.name + kFileNotQueued + file.why);
    report.detail = where->installFolder;
    if (!where->hostFolder.empty())
        report.detail += "\n" + where->hostFolder;
    report.detail += "\n" + FirstLines(listed, kFilesListed);
    return report;
}

}  // namespace form
