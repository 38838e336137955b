// users.dat, read by TUserData: any file gives either the run time's error or a user table
// within the documented bounds; and queueing a file for any user never leads the copy out of
// that user's folder below the desktop folder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "MemoryFile.h"
#include "palmdesktop/AutoInst.h"
#include "platform/RunError.h"

namespace {

constexpr const char* kDesktopPath = "C:\\Palm";
// Has to be kDesktopPath followed by the file name, spelled exactly so: FakeFiles compares the
// whole string to decide which path gets the fuzz input.
constexpr const char* kUsersFile = "C:\\Palm\\users.dat";
constexpr const char* kHostDesktop = "/palm/C:/Palm";  // never touched: the copies are recorded
constexpr const char* kLastUserName = "Ben";

// Palm Desktop's settings, with the desktop path, the last user and the HotSync key.
class FakeSettings : public platform::SettingsStore {
    // Holds a reference to the store, so a key must not outlive it. The path is relative to the
    // vendor key, whose own path is empty.
    class FakeKey : public Key {
    public:
        FakeKey(FakeSettings& store, std::string path) : store_(store), path_(std::move(path)) {}
        // The buffer size is ignored, since both values are short constants. Every other name
        // reads as absent.
        std::optional<std::string> ReadString(const std::string& name, std::size_t) override {
            if (path_ == "Pilot Desktop\\Core" && name == "Path")
                return kDesktopPath;
            if (path_ == "Pilot Desktop\\Preferences" && name == "LastUserName")
                return kLastUserName;
            return std::nullopt;
        }
        // No flag ever reads as set, so queueing starts from a clean state for every user.
        std::optional<std::uint32_t> ReadDword(const std::string&) override { return std::nullopt; }
        // Records "Install3=1" for name Install3 and value 1; the key's path is not part of the
        // record.
        void WriteDword(const std::string& name, std::uint32_t value) override {
            store_.flags.push_back(name + "=" + std::to_string(value));
        }
        // Every sub key exists. The path is taken as given, not joined to this key's own, which
        // comes to the same when opened from the vendor key.
        std::unique_ptr<Key> OpenSubKey(const std::string& path) override {
            return std::make_unique<FakeKey>(store_, path);
        }

    private:
        FakeSettings& store_;
        std::string path_;
    };

public:
    std::unique_ptr<Key> OpenCurrentUserKey(const std::string& path) override {
        // Only this vendor key exists; null tells the caller that another one does not.
        if (path != "Software\\U.S. Robotics")
            return nullptr;
        return std::make_unique<FakeKey>(*this, "");
    }
    std::vector<std::string> flags;
};

// users.dat is the fuzz input; every other path maps below kHostDesktop's drive and is only
// recorded.
class FakeFiles : public platform::FileServices {
public:
    // Takes the host path of the file with the fuzz input, not its content.
    explicit FakeFiles(std::string usersFile) : usersFile_(std::move(usersFile)) {}
    std::string HostPath(const std::string& path) override {
        if (path == kUsersFile)
            return usersFile_;
        // "C:\Palm\AnnaS\Install\logo.pdb" becomes "/palm/C:/Palm/AnnaS/Install/logo.pdb", the
        // form the check on the copies compares with.
        std::string host = "/palm/" + path;
        for (char& c : host)
            if (c == '\\')
                c = '/';
        return host;
    }
    bool CreateFolder(const std::string&) override { return true; }
    void WriteFile(const std::string& to, std::span<const std::uint8_t>) override {
        copies.push_back(to);
    }
    std::vector<std::string> copies;

private:
    std::string usersFile_;
};

class NoBoxes : public platform::MessageBoxService {
public:
    // No message is expected on any input, so showing one ends the process and the fuzzer reports
    // the input.
    void Show(const std::string&, const std::string&, unsigned) override { std::abort(); }
};

// Both slashes count as separators because HostPath turns one into the other; a colon could name a
// drive.
bool IsPlainFolderName(const std::string& name) {
    return name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so that one file object serves all runs of the process. It has to be filled before
    // TUserData reads it.
    static fuzz::MemoryFile input;
    input.Fill(data, size);

    FakeSettings settings;
    FakeFiles files(input.Path());
    NoBoxes boxes;
    // Declared after the three services it works with, so it is destroyed before them; optional,
    // so that it outlives the try block.
    std::optional<palmdesktop::TUserData> users;
    try {
        // Only RunError is an accepted failure. Any other exception leaves the function and counts
        // as a finding.
        users.emplace(palmdesktop::DesktopServices{settings, files, boxes});
    } catch (const platform::RunError&) {
        return 0;  // the run time's error for a broken file: the documented outcome
    }

    const int count = users->GetUserCount();
    // The file's first byte is the user count. The size is tested first because an empty input has
    // no such byte, and it should have ended in the error above.
    FUZZ_REQUIRE(size > 0 && count == data[0]);
    FUZZ_REQUIRE(users->GetPath() == kDesktopPath);
    // With no users the index must still be 0; otherwise it names an existing entry.
    FUZZ_REQUIRE(users->GetLastUserIndex() >= 0 &&
                 users->GetLastUserIndex() < (count == 0 ? 1 : count));
    // The indexes just outside both ends must give neutral values instead of reading beyond the
    // table.
    FUZZ_REQUIRE(users->GetUserName(-1).empty() && users->GetUserName(count).empty());
    FUZZ_REQUIRE(users->GetUserID(-1) == 0 && users->GetUserID(count) == 0);
    for (int i = 0; i < count; ++i) {
        FUZZ_REQUIRE(users->GetUserName(i).size() <= 31);
        FUZZ_REQUIRE(users->GetUserDirectory(i).size() <= 31);
    }

    // Runs from one before the first user to one past the last, so invalid indexes are queued too.
    for (int i = -1; i <= count; ++i) {
        // Without clearing, the checks below on the first copy and on the single flag would see an
        // earlier user's records.
        files.copies.clear();
        settings.flags.clear();
        const std::uint8_t database[] = {'d', 'b'};
        const bool queued = users->InstallFile(i, "logo.pdb", database);
        // Success and a recorded copy go together: a refusal must not leave a file behind.
        FUZZ_REQUIRE(queued == !files.copies.empty());
        if (!queued)
            continue;
        const std::string directory = users->GetUserDirectory(i);
        FUZZ_REQUIRE(IsPlainFolderName(directory));
        FUZZ_REQUIRE(files.copies[0] ==
                     std::string(kHostDesktop) + "/" + directory + "/Install/logo.pdb");
        // Exactly one flag, named after the user's ID and not the index: ID 3 gives "Install3=1".
        FUZZ_REQUIRE(settings.flags.size() == 1 &&
                     settings.flags[0] == "Install" + std::to_string(users->GetUserID(i)) + "=1");
    }
    return 0;
}
