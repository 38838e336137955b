#include "palmdesktop/AddToPalm.h"

#include <optional>
#include <unordered_map>

#include "logo/LogoDatabase.h"
#include "palmdesktop/AutoInst.h"
#include "platform/PathSyntax.h"

namespace palmdesktop {

namespace {

// A key that every two names Windows takes for one file share: ASCII letters in lower case,
// and each other character beyond ASCII as one mark, since its case is Windows's to fold. Names
// of one key are then compared as Windows compares them.
std::string FoldedKey(const std::string& name) {
    std::string key;
    key.reserve(name.size());
    for (unsigned char c : name) {
        if (c >= 0x80) {
            if ((c & 0xC0) != 0x80)  // the lead byte of a character; its followers add nothing
                key += '\x80';
        } else {
            key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    return key;
}

}  // namespace

std::string DatabaseNameOf(const logo::Logo& logo, const std::string& logoFileName) {
    return logo.database ? logoFileName : logo::DatabaseFileName(logoFileName);
}

AddOutcome AddToPalm(InstallTargets& targets, int index, const logo::Logo& logo,
                     const std::string& logoFileName, std::chrono::system_clock::time_point now) {
    AddOutcome outcome;
    // A logo database goes as it is, under its own name; a logo file becomes one.
    outcome.databaseName = DatabaseNameOf(logo, logoFileName);

    // The database's bytes go to the target whole; it writes its own file where it waits. A
    // logo read from a database and not edited goes as it was read.
    const std::vector<std::uint8_t> database = logo::EncodeLogoDatabase(logo, logoFileName, now);
    const QueueResult result = targets.Queue(index, outcome.databaseName, database);

    outcome.queued = result.queued;
    outcome.installFolder = result.folder;
    outcome.queuedName = result.fileName;
    outcome.hostFolder = result.hostFolder;
    return outcome;
}

std::string SameDatabaseText(const std::string& databaseName, const std::string& earlierFile) {
    return databaseName + " is already the database of " + earlierFile + ", so nothing was queued";
}

std::vector<SameDatabase> FindSameDatabases(std::span<const LogoToAdd> logos) {
    const platform::PathSyntax& windows = platform::PathSyntax::Windows();
    std::vector<std::string> names;
    names.reserve(logos.size());
    std::unordered_multimap<std::string, std::size_t> byKey;
    std::vector<SameDatabase> same;
    for (std::size_t i = 0; i < logos.size(); ++i) {
        names.push_back(
            TUserData::InstallName(DatabaseNameOf(logos[i].logo, logos[i].logoFileName)));
        const std::string key = FoldedKey(names.back());
        auto [first, last] = byKey.equal_range(key);
        std::optional<std::size_t> earlier;
        for (auto it = first; it != last; ++it) {
            if (windows.SameName(names[it->second], names[i]) &&
                (!earlier || it->second < *earlier)) {
                earlier = it->second;
            }
        }
        if (earlier)
            same.push_back({*earlier, i});
        else
            byKey.emplace(key, i);
    }
    return same;
}

std::vector<BatchAddOutcome> AddAllToPalm(InstallTargets& targets, int index,
                                          std::span<const LogoToAdd> logos,
                                          std::chrono::system_clock::time_point now) {
    std::vector<BatchAddOutcome> outcomes(logos.size());
    std::vector<std::vector<std::uint8_t>> encoded(logos.size());
    std::vector<NamedDatabase> databases;
    std::vector<std::size_t> logoOf;  // the logo each database is of
    for (std::size_t i = 0; i < logos.size(); ++i) {
        const logo::Logo& logo = logos[i].logo;
        outcomes[i].outcome.databaseName = DatabaseNameOf(logo, logos[i].logoFileName);
        try {
            encoded[i] = logo.database ? logo.database->bytes
                                       : logo::EncodeLogoDatabase(logo, logos[i].logoFileName, now);
        } catch (...) {
            outcomes[i].failure = std::current_exception();
            continue;
        }
        databases.push_back({outcomes[i].outcome.databaseName, encoded[i]});
        logoOf.push_back(i);
    }
    const std::vector<BatchQueueResult> results = targets.QueueAll(index, databases);
    for (std::size_t j = 0; j < results.size() && j < logoOf.size(); ++j) {
        BatchAddOutcome& done = outcomes[logoOf[j]];
        const QueueResult& result = results[j].result;
        done.outcome.queued = result.queued;
        done.outcome.installFolder = result.folder;
        done.outcome.queuedName = result.fileName;
        done.outcome.hostFolder = result.hostFolder;
        done.failure = results[j].failure;
    }
    return outcomes;
}

}  // namespace palmdesktop
