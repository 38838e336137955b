#include "palmdesktop/JPilotQueue.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/ByteFile.h"
#include "platform/Environment.h"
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

// The lines of the install list, without their newlines; a last line without one counts.
std::vector<std::string> Lines(const std::vector<std::uint8_t>& text) {
    std::vector<std::string> lines;
    auto start = text.begin();
    while (start != text.end()) {
        auto end = std::find(start, text.end(), static_cast<std::uint8_t>(kNewline));
        lines.emplace_back(start, end);
        start = end == text.end() ? end : end + 1;
    }
    return lines;
}

bool Listed(const std::vector<std::string>& lines, const std::string& path) {
    return std::find(lines.begin(), lines.end(), path) != lines.end();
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

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    platform::InputFile input(path);
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[4096];
    while (std::size_t n = input.Read(block))
        bytes.insert(bytes.end(), block, block + n);
    return bytes;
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

std::string ParentPart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::optional<JPilotPlaces> FindJPilot(const EnvironmentLookup& environment) {
#ifdef _WIN32
    return std::nullopt;  // there is no J-Pilot on Windows
#endif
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

QueueContents JPilotQueue::Waiting(int) {
    QueueContents contents;
    const std::vector<std::uint8_t> list =
        platform::ReadFileIfPresent(InstallListPath()).value_or(std::vector<std::uint8_t>{});
    for (const ListLine& line : SplitLines(list)) {
        if (line.path.empty())
            continue;
        contents.files.push_back({line.path, line.path, platform::IsRegularFile(line.path)});
    }
    return contents;
}

void JPilotQueue::Remove(int, const std::string& file) {
    const std::string listPath = InstallListPath();
    const std::string folder = places_.queueFolder;
    platform::CreateFolders(folder);
    const platform::FolderLock lock(folder + kLockFileSuffix);

    const std::optional<std::vector<std::uint8_t>> list = platform::ReadFileIfPresent(listPath);
    const std::vector<ListLine> lines = SplitLines(list.value_or(std::vector<std::uint8_t>{}));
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

    platform::WriteWholeFile(
        listPath, std::span(reinterpret_cast<const std::uint8_t*>(kept.data()), kept.size()));
    // Only Brivelink's own copy goes; a file J-Pilot's tools listed from elsewhere is the
    // user's.
    if (ParentPart(removed) == folder && platform::IsRegularFile(removed))
        platform::RemoveFile(removed);
}

QueueResult JPilotQueue::Queue(int, const std::string& file) {
    const std::string listPath = InstallListPath();
    const std::string folder = places_.queueFolder;
    const std::string name = FileNamePart(file);
    CheckListable(Join(folder, name));

    // The list is read before the clean-up: a file listed when it was read stays, even if
    // J-Pilot drops its line meanwhile.
    platform::CreateFolders(folder);
    // Adds and removals wait for each other here, so that a removal's rewrite of the list
    // never drops a line an add appends meanwhile. J-Pilot itself takes no lock.
    const platform::FolderLock lock(folder + kLockFileSuffix);
    const std::vector<std::uint8_t> list =
        platform::ReadFileIfPresent(listPath).value_or(std::vector<std::uint8_t>{});
    const std::vector<std::string> lines = Lines(list);

    for (const std::string& queued : platform::FileNamesIn(folder)) {
        std::string path = Join(folder, queued);
        if (!Listed(lines, path))
            platform::RemoveFile(path);  // one that stays is removed next time
    }

    const std::vector<std::uint8_t> bytes = ReadWholeFile(file);
    std::string copyName;
    std::string copyPath;
    for (int n = 1; copyName.empty(); ++n) {
        if (n > kMaxCopiesOfOneName)
            throw QueueError("No free name for " + name + " is left in " + folder + ".");
        std::string candidate = Join(folder, NthName(name, n));
        CheckListable(candidate);
        if (platform::CreateNewFile(candidate, bytes)) {
            copyName = NthName(name, n);
            copyPath = candidate;
        }
    }

    // A line of an earlier queueing that J-Pilot kept (its file was gone) now finds the copy.
    if (!Listed(lines, copyPath)) {
        std::string line;
        if (!list.empty() && list.back() != kNewline)
            line += kNewline;  // the last line stays whole
        line += copyPath;
        line += kNewline;
        try {
            platform::AppendToFile(
                listPath,
                std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
        } catch (...) {
            platform::RemoveFile(copyPath);
            throw;
        }
    }
    return {true, folder, copyName};
}

}  // namespace palmdesktop
