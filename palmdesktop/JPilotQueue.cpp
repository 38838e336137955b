#include "palmdesktop/JPilotQueue.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/ByteFile.h"
#include "platform/Environment.h"
#include "platform/FileIdentity.h"
#include "platform/RunError.h"
#include "platform/jpilot/QueueFiles.h"

namespace palmdesktop {

namespace {

constexpr const char* kTargetName = "J-Pilot";

namespace env {
constexpr const char* kJPilotHome = "JPILOT_HOME";  // stands in for $HOME when set
constexpr const char* kHome = "HOME";
constexpr const char* kDataHome = "XDG_DATA_HOME";
}  // namespace env

constexpr const char* kJPilotFolderName = ".jpilot";
constexpr const char* kInstallListName = "jpilot.install";
// Below $XDG_DATA_HOME, and its default below $HOME.
constexpr const char* kQueueFolderBelowDataHome = "brivelink/queue";
constexpr const char* kDefaultDataHomeBelowHome = ".local/share";

// J-Pilot reads each line into a buffer of 1000 bytes, newline and terminator included. A
// path is kept well below that, so that the whole line is read whatever J-Pilot counts in.
constexpr std::size_t kLineBufferSize = 1000;
constexpr std::size_t kMaxPathLength = 900;
static_assert(kMaxPathLength + 2 < kLineBufferSize);

constexpr char kNewline = '\n';
constexpr char kCarriageReturn = '\r';
// Beside the queue folder: "queue.lock", which every add and removal holds.
constexpr const char* kLockFileSuffix = ".lock";
// J-Pilot's list holds a line per file waiting for the next sync, each under 1000 bytes: a
// list of thousands of waiting files stays far below this. A larger one is not read.
constexpr std::uint64_t kMebibyte = 1024 * 1024;
constexpr std::uint64_t kMaxListSize = 4 * kMebibyte;
// Copies of one name, before the queue gives up: "logo.pdb", "logo-2.pdb" ... "logo-999.pdb".
constexpr int kMaxCopiesOfOneName = 999;

bool IsAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// What the install list names: the files its lines lead to, and the absolute lines that lead
// to no file now (a file J-Pilot could not install keeps its line).
struct ListedFiles {
    std::unordered_set<platform::FileIdentity, platform::FileIdentityHash> present;
    std::vector<std::string> missing;
};

// Reads the list's lines, without their newline and a carriage return before it (a list
// written with CRLF line ends); a last line without a newline counts. Each distinct line is
// looked up once.
ListedFiles FilesListed(const std::vector<std::uint8_t>& text) {
    ListedFiles listed;
    std::unordered_set<std::string_view> seen;
    const std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find(kNewline, start);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view line = all.substr(start, end - start);
        if (line.ends_with(kCarriageReturn))
            line.remove_suffix(1);
        start = end + 1;
        if (line.empty() || line.front() != '/' || !seen.insert(line).second)
            continue;
        const std::string path(line);
        if (std::optional<platform::FileIdentity> identity = platform::IdentityOf(path)) {
            listed.present.insert(*identity);
        } else {
            listed.missing.push_back(path);
        }
    }
    return listed;
}

// True when a line of the list leads to the new copy: one of the lines that led nowhere when
// the list was read (no other line can lead to a file made after that).
bool ListsTheCopy(const ListedFiles& listed, const std::string& copyPath) {
    const std::optional<platform::FileIdentity> copy = platform::IdentityOf(copyPath);
    if (!copy)
        return false;
    return std::any_of(listed.missing.begin(), listed.missing.end(),
                       [&](const std::string& line) { return platform::IdentityOf(line) == copy; });
}

// A name of one component: no folder, not "." or "..".
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Runs `step`, a file operation on `path`; its I/O error is raised again naming that path, so
// that the user learns which of J-Pilot's files or folders failed.
template <typename Step>
void AtPlace(const std::string& path, Step step) {
    try {
        step();
    } catch (const QueueFileError&) {
        throw;
    } catch (const platform::InOutError& error) {
        throw QueueFileError(error.code(), path);
    }
}

// The n-th name for copies of `name`: the name itself, then "-n" before its extension.
std::string NthName(const std::string& name, int n) {
    if (n == 1)
        return name;
    auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        dot = name.size();
    return name.substr(0, dot) + "-" + std::to_string(n) + name.substr(dot);
}

// Refuses a path that J-Pilot would not read back as one whole line.
void CheckListable(const std::string& path) {
    if (path.find(kNewline) != std::string::npos) {
        throw QueueError("The path " + path +
                         " holds a line break, which J-Pilot's install list cannot take.");
    }
    if (path.size() > kMaxPathLength) {
        throw QueueError("The path " + path + " is longer than J-Pilot's install list takes (" +
                         std::to_string(kMaxPathLength) + " bytes).");
    }
}

std::string FileNamePart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One line of the install list: its bytes with their newline, and the path it names (without
// the newline and a carriage return before it).
struct ListLine {
    std::string bytes;
    std::string path;
};

std::vector<ListLine> SplitLines(const std::vector<std::uint8_t>& text) {
    std::vector<ListLine> lines;
    auto start = text.begin();
    while (start != text.end()) {
        auto end = std::find(start, text.end(), static_cast<std::uint8_t>(kNewline));
        ListLine line{std::string(start, end == text.end() ? end : end + 1),
                      std::string(start, end)};
        if (!line.path.empty() && line.path.back() == kCarriageReturn)
            line.path.pop_back();
        lines.push_back(std::move(line));
        start = end == text.end() ? end : end + 1;
    }
    return lines;
}

}  // namespace

std::optional<JPilotPlaces> FindJPilot(const EnvironmentLookup& environment) {
    std::optional<std::string> home = environment(env::kHome);
    std::optional<std::string> jpilotHome = environment(env::kJPilotHome);
    if (!jpilotHome)
        jpilotHome = home;
    if (!jpilotHome)
        return std::nullopt;
    std::string jpilotFolder = Join(*jpilotHome, kJPilotFolderName);
    if (!platform::IsFolder(jpilotFolder))
        return std::nullopt;

    // A relative $XDG_DATA_HOME is not valid and is passed over; the lines need an absolute path.
    std::optional<std::string> dataHome = environment(env::kDataHome);
    if (!dataHome || !IsAbsolute(*dataHome)) {
        if (!home || !IsAbsolute(*home))
            return std::nullopt;
        dataHome = Join(*home, kDefaultDataHomeBelowHome);
    }
    return JPilotPlaces{jpilotFolder, Join(*dataHome, kQueueFolderBelowDataHome)};
}

std::optional<JPilotPlaces> FindJPilot() {
    return FindJPilot(platform::EnvironmentValue);
}

std::unique_ptr<JPilotQueue> FindJPilotQueue() {
    std::optional<JPilotPlaces> places = FindJPilot();
    if (!places)
        return nullptr;
    return std::make_unique<JPilotQueue>(std::move(*places));
}

JPilotQueue::JPilotQueue(JPilotPlaces places) : places_(std::move(places)) {}

int JPilotQueue::Count() const {
    return 1;
}

std::string JPilotQueue::Name(int) const {
    return kTargetName;
}

std::string JPilotQueue::Where(int) const {
    return places_.jpilotFolder;
}

int JPilotQueue::DefaultIndex() const {
    return 0;
}

std::string JPilotQueue::InstallListPath() const {
    return Join(places_.jpilotFolder, kInstallListName);
}

std::vector<std::uint8_t> JPilotQueue::ReadInstallList(const std::string& refusal) const {
    const std::string listPath = InstallListPath();
    std::vector<std::uint8_t> list;
    AtPlace(listPath, [&] {
        list = platform::ReadFileIfPresent(listPath, kMaxListSize)
                   .value_or(std::vector<std::uint8_t>{});
    });
    if (list.size() > kMaxListSize) {
        throw QueueError("The install list " + listPath +
                         " is larger than any J-Pilot writes (over " +
                         std::to_string(kMaxListSize / kMebibyte) + " MiB); " + refusal);
    }
    return list;
}

QueueContents JPilotQueue::Waiting(int) {
    QueueContents contents;
    for (const ListLine& line : SplitLines(ReadInstallList("it was not read."))) {
        if (line.path.empty())
            continue;
        contents.files.push_back({line.path, line.path, platform::IsRegularFile(line.path)});
    }
    return contents;
}

void JPilotQueue::Remove(int, const std::string& file) {
    const std::string listPath = InstallListPath();
    const std::string folder = places_.queueFolder;
    AtPlace(folder, [&] { platform::CreateFolders(folder); });
    // Adds and removals wait for each other here, so that a removal's rewrite of the list
    // never drops a line an add appends meanwhile. J-Pilot itself takes no lock.
    const std::string lockPath = folder + kLockFileSuffix;
    std::optional<platform::FolderLock> lock;
    AtPlace(lockPath, [&] { lock.emplace(lockPath); });

    const std::vector<ListLine> lines = SplitLines(ReadInstallList("nothing was removed."));
    const bool byName = file.find('/') == std::string::npos;
    auto matches = [&](const ListLine& line) {
        return !line.path.empty() &&
               (line.path == file || (byName && FileNamePart(line.path) == file));
    };
    std::string removed;
    std::string kept;
    for (const ListLine& line : lines) {
        if (!matches(line)) {
            kept += line.bytes;
        } else if (removed.empty() || removed == line.path) {
            removed = line.path;
        } else {
            throw QueueError(file + " names several files waiting for J-Pilot (" + removed + ", " +
                             line.path + "); give the whole line");
        }
    }
    if (removed.empty())
        throw QueueError(file + " does not wait for J-Pilot in " + listPath);

    AtPlace(listPath, [&] {
        // Through a link to the list, as an add appends through it, and in the list's mode.
        platform::ReplaceFileThroughLinks(
            listPath, std::span(reinterpret_cast<const std::uint8_t*>(kept.data()), kept.size()));
    });
    // Only Brivelink's own copy goes: the file of the queue folder the line leads to (files are
    // compared, as a line may reach the folder through a link). A file J-Pilot's tools listed
    // from elsewhere is the user's.
    const std::string copyPath = Join(folder, FileNamePart(removed));
    const std::optional<platform::FileIdentity> copy = platform::IdentityOf(copyPath);
    if (copy && platform::IdentityOf(removed) == copy)
        platform::RemoveFile(copyPath);
}

QueueResult JPilotQueue::Queue(int, const std::string& fileName,
                               std::span<const std::uint8_t> database) {
    const std::string listPath = InstallListPath();
    const std::string folder = places_.queueFolder;
    if (!IsPlainName(fileName))
        throw QueueError("The name " + fileName + " is no file name of its own.");
    CheckListable(Join(folder, fileName));

    AtPlace(folder, [&] { platform::CreateFolders(folder); });
    // Our adds and removals wait for each other here, so that each add sees the files the
    // others listed and none takes a name another has just taken. J-Pilot itself takes no lock.
    const std::string lockPath = folder + kLockFileSuffix;
    std::optional<platform::FolderLock> lock;
    AtPlace(lockPath, [&] { lock.emplace(lockPath); });

    // The list is read before the clean-up: a file listed when it was read stays, even if
    // J-Pilot drops its line meanwhile.
    const std::vector<std::uint8_t> list = ReadInstallList("nothing was queued.");
    const ListedFiles listed = FilesListed(list);

    // Files are compared, not spellings: a line may reach the queue folder through a link.
    std::vector<std::string> names;
    AtPlace(folder, [&] { names = platform::FileNamesIn(folder); });
    for (const std::string& queued : names) {
        const std::string path = Join(folder, queued);
        const std::optional<platform::FileIdentity> identity = platform::IdentityOf(path);
        if (identity && !listed.present.contains(*identity))
            platform::RemoveFile(path);  // one that stays is removed next time
    }

    std::string copyName;
    std::string copyPath;
    for (int n = 1; copyName.empty(); ++n) {
        if (n > kMaxCopiesOfOneName)
            throw QueueError("No free name for " + fileName + " is left in " + folder + ".");
        std::string candidate = Join(folder, NthName(fileName, n));
        CheckListable(candidate);
        bool created = false;
        AtPlace(candidate, [&] { created = platform::CreateNewFile(candidate, database); });
        if (created) {
            copyName = NthName(fileName, n);
            copyPath = candidate;
        }
    }

    // A line of an earlier queueing that J-Pilot kept (its file was gone) now finds the copy.
    if (!ListsTheCopy(listed, copyPath)) {
        std::string line;
        if (!list.empty() && list.back() != kNewline)
            line += kNewline;  // the last line stays whole
        line += copyPath;
        line += kNewline;
        try {
            AtPlace(listPath, [&] {
                platform::AppendToFile(
                    listPath,
                    std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
            });
        } catch (...) {
            platform::RemoveFile(copyPath);
            throw;
        }
    }
    return {.queued = true, .folder = folder, .fileName = copyName, .hostFolder = {}};
}

}  // namespace palmdesktop
