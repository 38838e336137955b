#include "palmdesktop/AutoInst.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "palmdesktop/NotQueued.h"
#include "platform/AnsiNames.h"
#include "platform/ByteFile.h"
#include "platform/HostText.h"
#include "platform/PathSyntax.h"
#include "platform/RunError.h"
#include "platform/TemporaryNames.h"
#include "platform/TextEncoding.h"
#include "platform/WindowsFileNames.h"

namespace palmdesktop {

namespace {

// Palm Desktop's settings below HKEY_CURRENT_USER: the first root key that opens serves
// every read and write.
constexpr std::array<const char*, 2> kRootKeys = {"Software\\U.S. Robotics",
                                                  "Software\\Palm Computing"};
constexpr const char* kPreferencesKey = "Pilot Desktop\\Preferences";
constexpr const char* kLastUserNameValue = "LastUserName";
constexpr std::size_t kLastUserNameSize = 32;  // bytes, terminator included
constexpr const char* kCoreKey = "Pilot Desktop\\Core";
constexpr const char* kPathValue = "Path";
constexpr std::size_t kPathSize = 256;  // bytes, terminator included
// Enough for any value: the longest path Windows has, 32767 UTF-16 units, in two-byte characters.
constexpr std::size_t kAnyPathSize = 65536;
constexpr const char* kHotSyncKey = "Pilot Desktop\\HotSync Manager";
constexpr const char* kInstallValuePrefix = "Install";  // followed by the user ID in decimal
constexpr std::uint32_t kInstallFlagOn = 1;
constexpr std::uint32_t kInstallFlagOff = 0;

constexpr const char* kPathSeparator = "\\";
constexpr const char* kUsersFileName = "users.dat";
constexpr const char* kInstallFolderName = "Install";
// The caption of the two Palm Desktop boxes below. It is not this program's name: the boxes
// have always carried it, as the logo warning carries "Sorvane", the handheld program's name
// (logo/ReadLogo.h), and it stays exact because users know the boxes by it.
constexpr const char* kMessageCaption = "Pictomill";
constexpr const char* kNotInstalledText =
    "The PalmPilot Desktop software is not correctly installed.";
constexpr const char* kPathTooLongText =
    "Palm Desktop's folder (its Path setting) is longer than the 255 characters Palm Desktop "
    "reads: no Palm Desktop user can be read.";
constexpr const char* kInstallNotInstalledText =
    "The Pilot DeskTop Software is not Correctly Installed";

// users.dat, as far as it is read (offsets in bytes):
//
//   offset  size  field
//   0       1     number of users N
//   1       12    not interpreted
//   13            the first user entry
//
// A user entry at position p:
//
//   p            2  user ID, little-endian
//   p + 2        2  not interpreted
//   p + 4        1  name length L (at most 31)
//   p + 5        L  user name, no terminator
//   p + 5 + L    1  directory length D (at most 31)
//   p + 6 + L    D  directory name, no terminator
//   p + 6 + L + D 1 not interpreted
//
// Behind every entry but the last come bytes of other meaning up to and including the marker
// 0x01 0x80; the next entry starts right behind it.
namespace users_dat {
constexpr std::uint64_t kUserCountOffset = 0;
constexpr std::uint64_t kFirstEntryOffset = 13;
constexpr std::uint64_t kNameLengthOffset = 4;  // from the entry's start
constexpr std::size_t kMaxFieldLength = 31;
constexpr std::uint8_t kMarkerFirst = 0x01;
constexpr std::uint8_t kMarkerSecond = 0x80;
// 255 users with their other data come nowhere near this; scanning a file this large for the
// markers takes a fraction of a second, where a sparse file of gigabytes would take minutes.
constexpr std::uint64_t kMaxFileSize = 64 * 1024 * 1024;
}  // namespace users_dat

// Reads a length byte and that many bytes; the field holds them up to the first zero byte,
// as a zero-terminated character field does. A length above 31 is a range error.
std::string ReadCountedField(platform::RecordFile& file) {
    std::uint8_t length = file.ReadByte();
    if (length > users_dat::kMaxFieldLength)
        throw platform::RangeError();
    std::array<std::uint8_t, users_dat::kMaxFieldLength> bytes{};
    file.Read(std::span(bytes.data(), length));
    std::string field(bytes.begin(), bytes.begin() + length);
    return field.substr(0, field.find('\0'));
}

// Reads up to and including the marker 0x01 0x80. A byte read as the second of a pair is not
// looked at again, so 0x01 0x01 0x80 holds no marker.
void SkipToMarker(platform::RecordFile& file) {
    for (;;) {
        if (file.ReadByte() != users_dat::kMarkerFirst)
            continue;
        if (file.ReadByte() == users_dat::kMarkerSecond)
            return;
    }
}

// A user's directory name from users.dat must name a folder inside the desktop folder: no
// path separator, no drive colon, not empty (which would queue into the desktop folder's own
// Install folder), and not a name that Windows reduces to nothing by dropping trailing dots and
// spaces (".", "..", "... "). Looked at decoded: in a double-byte code page the second byte of
// a character can be a backslash's.
bool IsPlainFolderName(const std::string& ansiName) {
    const std::string name = platform::AnsiToUtf8(ansiName);
    if (name.find_first_not_of(". ") == std::string::npos)
        return false;
    return name.find_first_of("\\/:") == std::string::npos;
}

// A file name as the caller hands it: one component of a host path, so that the file lands in
// the install folder itself.
bool IsHostFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(platform::kHostPathSeparators) == std::string::npos &&
           name.find('/') == std::string::npos;
}

// The first of Palm Desktop's root keys that opens; nullptr when neither does.
std::unique_ptr<platform::SettingsStore::Key> OpenRootKey(platform::SettingsStore& settings) {
    for (const char* rootKey : kRootKeys) {
        if (auto root = settings.OpenCurrentUserKey(rootKey))
            return root;
    }
    return nullptr;
}

}  // namespace

TUserData::TUserData(const DesktopServices& services) : services_(services) {
    std::unique_ptr<platform::SettingsStore::Key> root = OpenRootKey(services_.settings);
    if (!root) {
        services_.messages.Show(kNotInstalledText, kMessageCaption, platform::mb::kIconError);
        return;
    }
    if (auto preferences = root->OpenSubKey(kPreferencesKey)) {
        if (auto name = preferences->ReadString(kLastUserNameValue, kLastUserNameSize)) {
            lastUserName_ = *name;
        }
    }
    if (auto core = root->OpenSubKey(kCoreKey)) {
        if (auto path = core->ReadString(kPathValue, kPathSize)) {
            // A path that names no file the system could open is no installation.
            if (services_.files.HostPath(*path + kPathSeparator + kUsersFileName).empty()) {
                services_.messages.Show(kNotInstalledText, kMessageCaption,
                                        platform::mb::kIconError);
                return;
            }
            desktopPath_ = *path;
            LoadUsers();
        } else if (core->ReadString(kPathValue, kAnyPathSize)) {
            // Said as it is, rather than as an installation without users.
            services_.messages.Show(kPathTooLongText, kMessageCaption, platform::mb::kIconError);
        }
    }
}

TUserData::~TUserData() {
    users_.clear();
    userCount_ = 0;
}

std::string TUserData::QueueHostFolder(int index) {
    if (userCount_ == 0 || !IsPlainFolderName(GetUserDirectory(index)))
        return "";
    return services_.files.HostPath(InstallFolder(index));
}

std::vector<std::string> TUserData::WaitingFiles(int index) {
    const std::string folder = QueueHostFolder(index);
    if (folder.empty())
        return {};
    return QueuedFileNames(folder);
}

std::optional<bool> TUserData::InstallFlagRaised(int index) {
    if (userCount_ == 0)
        return std::nullopt;
    std::unique_ptr<platform::SettingsStore::Key> root = OpenRootKey(services_.settings);
    if (!root)
        return std::nullopt;
    auto hotSync = root->OpenSubKey(kHotSyncKey);
    if (!hotSync)
        return std::nullopt;
    auto flag = hotSync->ReadDword(kInstallValuePrefix + std::to_string(GetUserID(index)));
    if (!flag)
        return std::nullopt;
    return *flag != kInstallFlagOff;
}

TUserData::Removal TUserData::RemoveWaitingFile(int index, const std::string& name) {
    const std::string folder = QueueHostFolder(index);
    if (folder.empty())
        return Removal::kNotWaiting;
    const std::vector<std::string> waiting = QueuedFileNames(folder);
    const platform::PathSyntax& windows = platform::PathSyntax::Windows();
    auto found = std::find(waiting.begin(), waiting.end(), name);
    if (found == waiting.end()) {
        auto sameName = [&](const std::string& file) { return windows.SameName(file, name); };
        found = std::find_if(waiting.begin(), waiting.end(), sameName);
        if (found == waiting.end() || std::count_if(waiting.begin(), waiting.end(), sameName) > 1)
            return Removal::kNotWaiting;
    }
    if (!services_.files.RemoveFile(folder + "/" + *found))
        return Removal::kNotRemoved;
    if (!QueuedFileNames(folder).empty())
        return Removal::kRemoved;

    // Nothing waits: lower the flag. An add that copied its file in after the look above
    // raises the flag after its copy; if its raise came first, the second look sees its file
    // and raises the flag again, so a waiting file never stays with the flag down.
    if (!WriteInstallFlag(index, kInstallFlagOff))
        return Removal::kFlagKept;
    if (!QueuedFileNames(folder).empty())
        WriteInstallFlag(index, kInstallFlagOn);
    return Removal::kRemoved;
}

std::vector<std::string> TUserData::QueuedFileNames(const std::string& hostFolder) {
    std::vector<std::string> names = services_.files.FileNames(hostFolder);
    std::erase_if(names, [](const std::string& name) { return platform::IsTemporaryName(name); });
    return names;
}

bool TUserData::WriteInstallFlag(int index, std::uint32_t value) {
    std::unique_ptr<platform::SettingsStore::Key> root = OpenRootKey(services_.settings);
    if (!root)
        return false;
    auto hotSync = root->OpenSubKey(kHotSyncKey);
    if (!hotSync)
        return false;
    try {
        hotSync->WriteDword(kInstallValuePrefix + std::to_string(GetUserID(index)), value);
        return true;
    } catch (const platform::RunError&) {
        return false;  // the removal says that the flag was kept
    }
}

void TUserData::LoadUsers() {
    platform::RecordFile file(
        services_.files.HostPath(desktopPath_ + kPathSeparator + kUsersFileName));
    if (file.Size() > users_dat::kMaxFileSize)
        throw platform::FileTooLargeError(kUsersFileName, users_dat::kMaxFileSize);
    file.Seek(users_dat::kUserCountOffset);
    userCount_ = file.ReadByte();
    if (userCount_ == 0)
        return;
    users_.resize(userCount_);

    std::uint64_t position = users_dat::kFirstEntryOffset;
    for (int i = 0; i < userCount_; ++i) {
        TUserRecord& user = users_[i];
        std::array<std::uint8_t, 2> id{};
        file.Seek(position);
        file.Read(id);
        user.id = static_cast<std::uint16_t>(id[0] | (id[1] << 8));

        file.Seek(position + users_dat::kNameLengthOffset);
        user.name = ReadCountedField(file);
        if (user.name == lastUserName_)
            lastUserIndex_ = i;
        user.directory = ReadCountedField(file);
        file.ReadByte();  // not interpreted

        if (i + 1 < userCount_) {
            SkipToMarker(file);
            position = file.Position();
        }
    }
}

int TUserData::GetUserCount() const {
    return userCount_;
}

int TUserData::GetLastUserIndex() const {
    return lastUserIndex_;
}

std::string TUserData::GetPath() const {
    return desktopPath_;
}

std::uint16_t TUserData::GetUserID(int index) const {
    if (users_.empty() || index < 0 || index >= userCount_)
        return 0;
    return users_[index].id;
}

std::string TUserData::GetUserName(int index) const {
    if (users_.empty() || index < 0 || index >= userCount_)
        return "";
    return users_[index].name;
}

std::string TUserData::GetUserDirectory(int index) const {
    if (users_.empty() || index < 0 || index >= userCount_)
        return "";
    return users_[index].directory;
}

std::string TUserData::InstallFolder(int index) const {
    return desktopPath_ + kPathSeparator + GetUserDirectory(index) + kPathSeparator +
           kInstallFolderName;
}

std::string TUserData::InstallFolderOnHost(int index) {
    return services_.files.HostPath(InstallFolder(index));
}

bool TUserData::Installed(platform::SettingsStore& settings) {
    return OpenRootKey(settings) != nullptr;
}

bool TUserData::InstallFile(int index, const std::string& fileName,
                            std::span<const std::uint8_t> bytes, std::string* why) {
    QueuedFiles step(services_.files);
    std::string notPlaced = PlaceDatabase(index, fileName, bytes, step);
    if (!notPlaced.empty()) {
        if (why)
            *why = std::move(notPlaced);
        return false;
    }
    const std::string notRaised = RaiseInstallFlag(index);
    if (!notRaised.empty()) {
        const std::string said = JoinedSentences(step.TakeBack());
        if (why)
            *why = not_queued::FlagNotRaised(notRaised, said);
        return false;
    }
    step.Keep();
    return true;
}

std::string TUserData::InstallFolderOrWhyNot(int index, std::string& hostFolder) {
    if (index < 0 || index >= userCount_ || !IsPlainFolderName(GetUserDirectory(index)))
        return not_queued::NotAPlainFolder();
    const std::string installFolder = InstallFolder(index);
    services_.files.CreateFolder(installFolder);  // fails quietly when it exists
    // A folder the host cannot name (a character Windows forbids in it) is no folder: joined
    // to an empty path, the file would land at the root of the file system.
    hostFolder = services_.files.HostPath(installFolder);
    if (hostFolder.empty())
        return not_queued::NoHostFolder();
    return {};
}

std::string TUserData::PlaceDatabase(int index, const std::string& fileName,
                                     std::span<const std::uint8_t> bytes, QueuedFiles& step) {
    if (!IsHostFileName(fileName))
        return not_queued::NotAFileName(fileName);
    std::string hostFolder;
    if (std::string whyNot = InstallFolderOrWhyNot(index, hostFolder); !whyNot.empty())
        return whyNot;
    const std::string name = InstallName(fileName);
    try {
        step.Place(hostFolder + "/" + name, name, bytes);
    } catch (const platform::RunError& error) {
        return error.what();
    }
    return {};
}

std::string TUserData::RaiseInstallFlag(int index) {
    std::unique_ptr<platform::SettingsStore::Key> root = OpenRootKey(services_.settings);
    if (!root) {
        services_.messages.Show(kInstallNotInstalledText, kMessageCaption,
                                platform::mb::kIconError);
        return not_queued::NoDesktopSettings();
    }
    auto hotSync = root->OpenSubKey(kHotSyncKey);
    if (!hotSync)
        return not_queued::NoHotSyncKey();
    try {
        hotSync->WriteDword(kInstallValuePrefix + std::to_string(GetUserID(index)), kInstallFlagOn);
    } catch (const platform::RunError& error) {
        return error.what();
    }
    return {};
}

std::vector<bool> TUserData::InstallFiles(int index, std::span<const NamedDatabase> databases,
                                          std::vector<std::string>* why) {
    std::vector<bool> queued(databases.size(), false);
    std::vector<std::string> whyNot(databases.size());
    auto said = [&] {
        if (why)
            *why = std::move(whyNot);
        return queued;
    };
    std::string hostFolder;
    if (std::string noFolder = InstallFolderOrWhyNot(index, hostFolder); !noFolder.empty()) {
        whyNot.assign(databases.size(), noFolder);
        return said();
    }

    std::vector<platform::FileToWrite> files;
    std::vector<std::string> names;
    std::vector<std::size_t> fileOf;  // the database each file is written for
    for (std::size_t i = 0; i < databases.size(); ++i) {
        if (!IsHostFileName(databases[i].fileName)) {
            whyNot[i] = not_queued::NotAFileName(databases[i].fileName);
            continue;
        }
        names.push_back(InstallName(databases[i].fileName));
        files.push_back({hostFolder + "/" + names.back(), databases[i].bytes});
        fileOf.push_back(i);
    }
    QueuedFiles step(services_.files);
    const std::vector<std::string> notWritten = step.PlaceAll(files, names);
    for (std::size_t j = 0; j < files.size(); ++j)
        whyNot[fileOf[j]] = notWritten[j];
    if (step.Empty())
        return said();
    if (const std::string notRaised = RaiseInstallFlag(index); !notRaised.empty()) {
        // Without the flag nothing of the batch is queued: the files it wrote go again (or the
        // ones they replaced come back), so that the next add's flag does not send them.
        const std::vector<std::string> takenBack = step.TakeBack();
        for (std::size_t j = 0, k = 0; j < files.size(); ++j) {
            if (notWritten[j].empty())
                whyNot[fileOf[j]] = not_queued::FlagNotRaised(notRaised, takenBack[k++]);
        }
        return said();
    }
    step.Keep();
    for (std::size_t j = 0; j < files.size(); ++j)
        queued[fileOf[j]] = notWritten[j].empty();
    return said();
}

std::string TUserData::InstallName(const std::string& fileName) {
    return platform::WindowsOpenableName(
        platform::AnsiSpellableName(platform::PathSyntax::Host().LastPart(fileName)));
}

}  // namespace palmdesktop
