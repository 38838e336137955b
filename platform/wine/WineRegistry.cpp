#include "platform/wine/WineRegistry.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <string_view>

#include "platform/RunError.h"
#include "platform/TextEncoding.h"
#include "platform/wine/HiveFile.h"
#include "platform/wine/RegistryEdit.h"
#include "platform/wine/RegistryQuery.h"
#include "platform/wine/RegistryText.h"
#include "platform/wine/RunProgram.h"
#include "platform/wine/WinePrefix.h"

namespace platform {

namespace {

constexpr const char* kUserHiveName = "/user.reg";
constexpr const char* kCurrentUserRoot = "HKCU\\";
constexpr char16_t kKeySeparator = u'\\';
// What the user learns when the program is interrupted while Wine writes a value, and Wine
// turns out to have written it: the value (an install flag) stays set.
constexpr const char* kWrittenBeforeInterruption =
    "Interrupted, but Wine had already written the setting: the logo stays queued.\n";

// "wine reg query" prints the value on a line of its own: its name, its type and its data,
// separated by runs of spaces ("    Install3    REG_DWORD    0x1"), a REG_DWORD's data in
// hexadecimal. The value of that name and type, nullopt when the answer holds none.
std::optional<std::uint32_t> DwordOfQueryAnswer(std::string_view answer, std::string_view name) {
    constexpr std::string_view kDwordType = "REG_DWORD";
    constexpr std::string_view kHexPrefix = "0x";
    constexpr std::string_view kSpaces = " \t";
    while (!answer.empty()) {
        const std::size_t end = std::min(answer.find_first_of("\r\n"), answer.size());
        std::string_view line = answer.substr(0, end);
        answer.remove_prefix(std::min(answer.size(), end + 1));
        const std::size_t type = line.find(kDwordType);
        if (type == std::string_view::npos)
            continue;
        std::string_view before = line.substr(0, type);
        before.remove_prefix(std::min(before.size(), before.find_first_not_of(kSpaces)));
        before = before.substr(0, before.find_last_not_of(kSpaces) + 1);
        if (!EqualsIgnoreCase(AnsiToUtf16(std::string(before)), AnsiToUtf16(std::string(name))))
            continue;
        std::string_view data = line.substr(type + kDwordType.size());
        data.remove_prefix(std::min(data.size(), data.find_first_not_of(kSpaces)));
        if (!data.starts_with(kHexPrefix))
            return std::nullopt;
        data.remove_prefix(kHexPrefix.size());
        std::uint32_t value = 0;
        const auto [at, error] = std::from_chars(data.data(), data.data() + data.size(), value, 16);
        if (error != std::errc() || at == data.data())
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

std::u16string JoinKeyPath(const std::u16string& parent, const std::string& child) {
    if (parent.empty())
        return AnsiToUtf16(child);
    return parent + kKeySeparator + AnsiToUtf16(child);
}

}  // namespace

class WineRegistry::WineKey : public SettingsStore::Key {
public:
    WineKey(WineRegistry& store, std::shared_ptr<RegistryDocument> view, std::u16string path)
        : store_(store), view_(std::move(view)), path_(std::move(path)) {}

    std::optional<std::string> ReadString(const std::string& name,
                                          std::size_t bufferSize) override {
        auto value = FindValue(*view_, path_, AnsiToUtf16(name));
        if (!value)
            return std::nullopt;
        return ValueAsAnsiString(*value, bufferSize);
    }

    std::optional<std::uint32_t> ReadDword(const std::string& name) override {
        if (auto held = store_.ReadDwordThroughWine(path_, AnsiToUtf16(name)))
            return *held;
        auto value = FindValue(*view_, path_, AnsiToUtf16(name));
        if (!value || value->type != reg_type::kDword || value->data.size() != 4)
            return std::nullopt;
        const auto& d = value->data;
        return std::uint32_t{d[0]} | std::uint32_t{d[1]} << 8 | std::uint32_t{d[2]} << 16 |
               std::uint32_t{d[3]} << 24;
    }

    void WriteDword(const std::string& name, std::uint32_t value) override {
        store_.WriteDword(*view_, path_, AnsiToUtf16(name), value);
    }

    std::unique_ptr<Key> OpenSubKey(const std::string& path) override {
        std::u16string subPath = JoinKeyPath(path_, path);
        if (!KeyExists(*view_, subPath))
            return nullptr;
        return std::make_unique<WineKey>(store_, view_, std::move(subPath));
    }

private:
    WineRegistry& store_;
    std::shared_ptr<RegistryDocument> view_;
    std::u16string path_;
};

WineRegistry::WineRegistry(std::string prefix, std::string wineProgram,
                           std::chrono::milliseconds wineTimeLimit)
    : prefix_(std::move(prefix)),
      wineProgram_(std::move(wineProgram)),
      wineTimeLimit_(wineTimeLimit) {}

std::unique_ptr<WineRegistry> WineRegistry::FromEnvironment() {
    return std::make_unique<WineRegistry>(WinePrefixFromEnvironment());
}

std::string WineRegistry::UserRegPath() const {
    return prefix_ + kUserHiveName;
}

std::unique_ptr<SettingsStore::Key> WineRegistry::OpenCurrentUserKey(const std::string& path) {
    auto document = CurrentHive();
    if (!document)
        return nullptr;
    std::u16string keyPath = AnsiToUtf16(path);
    if (!KeyExists(*document, keyPath))
        return nullptr;
    return std::make_unique<WineKey>(*this, std::move(document), std::move(keyPath));
}

// An add looks into the hive three times (for the directory, for the flag's key, for the
// write): the file is opened, read and parsed for the first, and only looked at for the others.
std::shared_ptr<RegistryDocument> WineRegistry::CurrentHive() {
    if (file_ && hive_ && file_->UnchangedSinceRead(UserRegPath()))
        return hive_;
    file_ = HiveFile::Open(UserRegPath());
    if (!file_)
        return nullptr;
    return ReadHive() ? hive_ : nullptr;
}

bool WineRegistry::ReadHive() {
    std::shared_ptr<const RegistrySource> source = file_->Read();
    if (!source)
        return false;
    hive_.reset();  // not held beside the new one
    auto document = ParseRegistryText(std::move(source));
    if (!document)
        return false;
    hive_ = std::make_shared<RegistryDocument>(std::move(*document));
    return true;
}

void WineRegistry::WriteDword(RegistryDocument& view, const std::u16string& keyPath,
                              const std::u16string& name, std::uint32_t value) {
    // The file read last is the one locked, unless it has been replaced since.
    file_ = HiveFile::Lock(UserRegPath(), kLockWait, std::move(file_));
    // Looked at once the lock is held: a wineserver may have started while this process waited.
    const std::vector<WineServer> servers = RunningWineServers(prefix_);
    if (!servers.empty()) {
        file_.reset();
        WriteDwordThroughWine(view, keyPath, name, value, servers);
        return;
    }
    if (!file_)
        throw SettingWriteError(SettingWriteError::Why::kHiveLocked);
    // The file must still hold the document parsed last; when it does not, it is read afresh.
    // A file untouched since it was read (its times say so) holds it; otherwise its bytes tell.
    std::vector<TextRun> before;
    if (hive_)
        before = TextRuns(*hive_);
    if (!hive_ ||
        !(file_->UnchangedSinceRead(UserRegPath()) || file_->Holds(hive_->Source(), before))) {
        if (!ReadHive())
            throw SettingWriteError(SettingWriteError::Why::kHiveUnreadable);
        before = TextRuns(*hive_);
    }
    const std::shared_ptr<RegistryDocument> document = hive_;
    const auto now = std::time(nullptr);
    SetDwordValue(*document, keyPath, name, value, now);
    const bool written = file_->Replace(document->Source(), before, TextRuns(*document));
    if (!written) {
        // The document, which keys may share, goes back to what the file holds (the text it
        // was read from, which the failed write left as it was), read afresh.
        std::shared_ptr<const RegistrySource> source = file_->Read();
        file_.reset();
        std::optional<RegistryDocument> reread;
        if (source)
            reread = ParseRegistryText(std::move(source));
        *document = reread ? std::move(*reread) : RegistryDocument{};
        throw SettingWriteError(SettingWriteError::Why::kHiveUnwritten);
    }
    file_.reset();  // lets go of the lock; the file is not the one read any more either
    // Keep the writing key's view in step with what was written.
    if (&view != document.get())
        SetDwordValue(view, keyPath, name, value, now);
}

std::optional<std::optional<std::uint32_t>> WineRegistry::ReadDwordThroughWine(
    const std::u16string& keyPath, const std::u16string& name) {
    // "wine reg query" exits with 1 when the key or the value is not there.
    constexpr int kNotFound = 1;
    const std::vector<WineServer> servers = RunningWineServers(prefix_);
    if (servers.empty() || !servers.front().reachable)
        return std::nullopt;
    std::vector<std::string> argv = {wineProgram_, "reg", "query",
                                     kCurrentUserRoot + Utf16ToUtf8(keyPath)};
    if (name.empty()) {
        argv.push_back("/ve");
    } else {
        argv.insert(argv.end(), {"/v", Utf16ToUtf8(name)});
    }
    std::vector<std::pair<std::string, std::string>> environment = {{"WINEPREFIX", prefix_}};
    if (servers.front().tempDir)
        environment.emplace_back("TMPDIR", *servers.front().tempDir);
    std::string answer;
    const int status = RunProgram(argv, environment, wineTimeLimit_, {}, &answer);
    if (status == kNotFound)
        return std::optional<std::uint32_t>{};
    if (status != 0)
        return std::nullopt;
    return DwordOfQueryAnswer(answer, Utf16ToUtf8(name));
}

// Through every server that holds the prefix (two started with different TMPDIRs both save
// the hive at exit, so each must have the value).
void WineRegistry::WriteDwordThroughWine(RegistryDocument& view, const std::u16string& keyPath,
                                         const std::u16string& name, std::uint32_t value,
                                         const std::vector<WineServer>& servers) {
    std::vector<std::string> argv = {wineProgram_, "reg", "add",
                                     kCurrentUserRoot + Utf16ToUtf8(keyPath)};
    if (name.empty()) {
        argv.push_back("/ve");
    } else {
        argv.insert(argv.end(), {"/v", Utf16ToUtf8(name)});
    }
    argv.insert(argv.end(), {"/t", "REG_DWORD", "/d", std::to_string(value), "/f"});

    for (const WineServer& server : servers) {
        if (!server.reachable)
            throw SettingWriteError(SettingWriteError::Why::kServerSilent);
    }
    for (const WineServer& server : servers) {
        std::vector<std::pair<std::string, std::string>> environment = {{"WINEPREFIX", prefix_}};
        if (server.tempDir)
            environment.emplace_back("TMPDIR", *server.tempDir);
        const int status =
            RunProgram(argv, environment, wineTimeLimit_, kWrittenBeforeInterruption);
        if (status < 0)
            throw SettingWriteError(SettingWriteError::Why::kWineUnfinished);
        if (status != 0)
            throw SettingWriteError::WineStatus(status);
    }
    SetDwordValue(view, keyPath, name, value, std::time(nullptr));
}

}  // namespace platform
