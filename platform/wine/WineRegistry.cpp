#include "platform/wine/WineRegistry.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>

#include "platform/ByteFile.h"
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
constexpr std::size_t kReadChunk = 64 * 1024;

// The whole file; nullopt when it cannot be read. Only a regular file is read: a FIFO or a
// device in the hive's place would block the open or never end.
std::optional<std::string> ReadTextFile(const std::string& path) {
    try {
        InputFile in(path);
        std::string text;
        std::error_code unknownSize;
        text.reserve(static_cast<std::size_t>(std::filesystem::file_size(path, unknownSize)));
        std::array<std::uint8_t, kReadChunk> chunk;
        while (std::size_t n = in.Read(chunk))
            text.append(reinterpret_cast<const char*>(chunk.data()), n);
        return text;
    } catch (const RunError&) {
        return std::nullopt;
    }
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
        auto value = FindValue(*view_, path_, AnsiToUtf16(name));
        if (!value || value->type != reg_type::kDword || value->data.size() != 4)
            return std::nullopt;
        const auto& d = value->data;
        return std::uint32_t{d[0]} | std::uint32_t{d[1]} << 8 | std::uint32_t{d[2]} << 16 |
               std::uint32_t{d[3]} << 24;
    }

    bool WriteDword(const std::string& name, std::uint32_t value) override {
        return store_.WriteDword(*view_, path_, AnsiToUtf16(name), value);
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
    auto text = ReadTextFile(UserRegPath());
    if (!text)
        return nullptr;
    auto document = Parsed(std::move(*text));
    if (!document)
        return nullptr;
    std::u16string keyPath = AnsiToUtf16(path);
    if (!KeyExists(*document, keyPath))
        return nullptr;
    return std::make_unique<WineKey>(*this, std::move(document), std::move(keyPath));
}

// An add reads the hive three times (for the directory, for the flag's key, for the write) but
// parses it once: the document parsed last serves again while the file holds its text.
std::shared_ptr<RegistryDocument> WineRegistry::Parsed(std::string text) {
    if (hive_ && HasText(*hive_, text))
        return hive_;
    hive_.reset();
    auto document = ParseRegistryText(std::move(text));
    if (!document)
        return nullptr;
    hive_ = std::make_shared<RegistryDocument>(std::move(*document));
    return hive_;
}

bool WineRegistry::WriteDword(RegistryDocument& view, const std::u16string& keyPath,
                              const std::u16string& name, std::uint32_t value) {
    if (WineServerHoldsPrefix(prefix_))
        return WriteDwordThroughWine(view, keyPath, name, value);
    auto hive = HiveFile::Lock(UserRegPath(), kLockWait);
    if (!hive)
        return false;
    // A wineserver may have started while this process waited for the lock.
    if (WineServerHoldsPrefix(prefix_)) {
        hive.reset();
        return WriteDwordThroughWine(view, keyPath, name, value);
    }
    auto text = hive->Read();
    if (!text)
        return false;
    auto document = hive_ && HasText(*hive_, *text) ? hive_ : Parsed(*text);
    if (!document)
        return false;
    const auto now = std::time(nullptr);
    SetDwordValue(*document, keyPath, name, value, now);
    if (!hive->Replace(*text, FormatRegistryText(*document))) {
        // The document, which keys may share, goes back to what the file holds.
        auto reread = ParseRegistryText(std::move(*text));
        *document = reread ? std::move(*reread) : RegistryDocument{};
        return false;
    }
    // Keep the writing key's view in step with what was written.
    if (&view != document.get())
        SetDwordValue(view, keyPath, name, value, now);
    return true;
}

// Through every server that holds the prefix (two started with different TMPDIRs both save
// the hive at exit, so each must have the value).
bool WineRegistry::WriteDwordThroughWine(RegistryDocument& view, const std::u16string& keyPath,
                                         const std::u16string& name, std::uint32_t value) {
    std::vector<std::string> argv = {wineProgram_, "reg", "add",
                                     kCurrentUserRoot + Utf16ToUtf8(keyPath)};
    if (name.empty()) {
        argv.push_back("/ve");
    } else {
        argv.insert(argv.end(), {"/v", Utf16ToUtf8(name)});
    }
    argv.insert(argv.end(), {"/t", "REG_DWORD", "/d", std::to_string(value), "/f"});

    const std::vector<WineServer> servers = RunningWineServers(prefix_);
    if (servers.empty())
        return false;
    for (const WineServer& server : servers) {
        if (!server.reachable)
            return false;
    }
    for (const WineServer& server : servers) {
        std::vector<std::pair<std::string, std::string>> environment = {{"WINEPREFIX", prefix_}};
        if (server.tempDir)
            environment.emplace_back("TMPDIR", *server.tempDir);
        if (RunProgram(argv, environment, wineTimeLimit_) != 0)
            return false;
    }
    SetDwordValue(view, keyPath, name, value, std::time(nullptr));
    return true;
}

}  // namespace platform
