// Palm Desktop as this program sees it, in one class: the user directory (the installation
// folder, its users from users.dat and the last user, read from Palm Desktop's settings) and
// each user's HotSync install queue (InstallFile, WaitingFiles, RemoveWaitingFile). The names
// TUserData and AutoInst are the window program's own; the class holds a queue as well as the
// user data. Its texts are Palm Desktop's, in the ANSI code page; PalmDesktopUsers shows them
// to the rest of the program in UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "palmdesktop/InstallTargets.h"
#include "palmdesktop/QueuedFiles.h"
#include "platform/FileServices.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

namespace palmdesktop {

struct TUserRecord {
    std::uint16_t id = 0;
    std::string name;       // at most 31 characters
    std::string directory;  // at most 31 characters, the user's folder below the desktop path
};

// The services the directory works through; they must outlive it.
struct DesktopServices {
    platform::SettingsStore& settings;
    platform::FileServices& files;
    platform::MessageBoxService& messages;
};

class TUserData {
public:
    // Reads the settings and users.dat. Throws the run time's errors of LoadUsers.
    explicit TUserData(const DesktopServices& services);
    ~TUserData();

    int GetUserCount() const;
    int GetLastUserIndex() const;
    std::string GetPath() const;
    std::uint16_t GetUserID(int index) const;
    std::string GetUserName(int index) const;
    std::string GetUserDirectory(int index) const;
    // The install folder of the user at `index`, in Palm Desktop's spelling: the desktop path,
    // the user's directory and "Install", joined with "\".
    std::string InstallFolder(int index) const;
    // InstallFolder as the host names it (the Wine prefix's folder on Linux), in the host's
    // text, whatever the user's directory is; empty when the host cannot name it. For showing
    // where a file went; the queue itself works in QueueHostFolder.
    std::string InstallFolderOnHost(int index);

    // True when Palm Desktop's settings are there (one of its root keys opens): without them
    // the constructor shows its "not correctly installed" box.
    static bool Installed(platform::SettingsStore& settings);

    // The files waiting in the install folder of the user at `index`: their names (host text),
    // sorted, our own temporary files left out. Empty when the folder is missing or the user has
    // no folder of a plain name.
    // Raises InOutError when the folder cannot be read.
    std::vector<std::string> WaitingFiles(int index);
    // The host path of the folder the user's queue reads and writes: InstallFolderOnHost, but
    // empty when the user has no folder of a plain name.
    std::string QueueHostFolder(int index);
    // The user's install flag (Install<ID>): raised when not 0; nullopt when it is not set.
    std::optional<bool> InstallFlagRaised(int index);

    enum class Removal {
        kRemoved,     // the file is gone; the flag is 0 when nothing else waits
        kFlagKept,    // the file is gone, nothing waits, but the flag could not be lowered
        kNotWaiting,  // no waiting file has that name
        kNotRemoved,  // the file could not be removed
    };
    // Removes the waiting file `name` (as WaitingFiles names it; matched as Windows matches
    // names: exactly, else the one file that differs only in case) from the install folder of
    // the user at `index`. When nothing else waits there, sets the user's install flag back to
    // 0 through the settings store, as InstallFile raises it; an add that copies a file in
    // meanwhile finds its flag raised again.
    Removal RemoveWaitingFile(int index, const std::string& name);

    // Queues the bytes as the file `fileName` (a name without folder, in the host's text) for
    // the user at `index`: written whole into the user's install folder under
    // InstallName(fileName), replacing a file of that name at once, and the user's install flag
    // raised. True when both were done. False, and `why`, when given, receives why in the
    // user's words (NotQueued.h), when the name or the install folder cannot be a file of that
    // folder (an empty name, ".", "..", a separator, a folder the host cannot name) or the file
    // could not be written, with nothing written; or when the flag cannot be raised: the file
    // is then taken back (QueuedFiles: removed, or the file it replaced put back), so the queue
    // is as it was, and `why` says that too.
    bool InstallFile(int index, const std::string& fileName, std::span<const std::uint8_t> bytes,
                     std::string* why = nullptr);

    // Queues several databases for the user at `index` as InstallFile queues one, but
    // every file is written first (waiting for the disk once for them all) and the user's
    // install flag is raised once, behind the last: a batch of a thousand costs one write of
    // the settings. Per database in order, whether it was queued: a name InstallFile
    // refuses, or a file that could not be written, is not, and the others still go; when the
    // flag cannot be raised, none is, and the batch is taken back as InstallFile takes its file
    // back. `why`, when given, receives per database why it was not queued, as InstallFile
    // says it (empty for one queued).
    std::vector<bool> InstallFiles(int index, std::span<const NamedDatabase> databases,
                                   std::vector<std::string>* why = nullptr);

    // The name a file (a host path or a name) is queued under: its file name, each character
    // the ANSI code page lacks made "_", since HotSync Manager, an ANSI program, could not open
    // it, and so is what Windows forbids in a file name (platform::WindowsOpenableName), by the
    // same rule on every host: "star*.pdb" is queued as "star_.pdb".
    static std::string InstallName(const std::string& fileName);

private:
    void LoadUsers();
    // The files of an install folder (a host path) that wait for HotSync: our own temporary
    // files (platform::IsTemporaryName), left by a killed add, are none of them.
    std::vector<std::string> QueuedFileNames(const std::string& hostFolder);
    // The host folder of the user's install folder, made when missing, into `hostFolder`;
    // returns why there is none (NotQueued.h), empty when there is.
    std::string InstallFolderOrWhyNot(int index, std::string& hostFolder);
    // Writes the file into the user's install folder as part of `step`; returns why it was
    // not (NotQueued.h, or the write's run-time error), with nothing written; empty when it was.
    std::string PlaceDatabase(int index, const std::string& fileName,
                              std::span<const std::uint8_t> bytes, QueuedFiles& step);
    // Raises the user's install flag once files are in the install folder, showing the
    // "not Correctly Installed" box when Palm Desktop's keys have gone; returns why it could
    // not be raised, empty when it was.
    std::string RaiseInstallFlag(int index);
    // Writes the user's install flag; false when it could not be written.
    bool WriteInstallFlag(int index, std::uint32_t value);

    DesktopServices services_;
    std::uint8_t userCount_ = 0;
    std::int32_t lastUserIndex_ = 0;
    std::string desktopPath_;
    std::string lastUserName_;
    std::vector<TUserRecord> users_;
};

}  // namespace palmdesktop
