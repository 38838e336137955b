// The settings store of a Wine prefix: the current user's hive, "<prefix>/user.reg", where a
// Palm Desktop installed under Wine keeps its settings.
//
// Reading: a key opened below HKEY_CURRENT_USER sees the file as it was when the key was
// opened (its subkeys share that view); a missing, unreadable or malformed file has no keys.
// The file is opened and parsed once: a key opened later takes the same view while the file is
// unchanged (the same file under the name, its size and change times as they were).
//
// Writing must lose nothing. A running wineserver keeps the hive in memory and rewrites the
// file every 30 seconds and at exit, so:
// - while one holds the prefix (RunningWineServers, wherever its TMPDIR put it), the value is
//   written through Wine itself: "wine reg add HKCU\<key> /v <name> /t REG_DWORD /d <value> /f",
//   run without a shell, with the TMPDIR that leads Wine to that very server (never to a
//   second one), within a time limit; the write fails when that cannot run, reports an error,
//   runs out of time (it is then killed), or no TMPDIR leads to the server;
// - otherwise the file is locked against our other processes (HiveFile), compared with the text
//   the view was read from (and read afresh when it differs), changed on the value's own line
//   (or a line or section is added) with every other byte kept, and replaced as Wine replaces it
//   (links followed and kept whole).
// Whether a wineserver holds the prefix is looked at once per write, once the lock is held, so
// that one that started while this process waited for the lock is seen. Between that check and
// the rename a wineserver that starts up could still load the old file; the window for that is
// the moments of the edit.
//
// A REG_DWORD read while a wineserver holds the prefix is asked of that server, as a write
// goes through it: "wine reg query HKCU\<key> /v <name>", run as "wine reg add" is. The server
// saves its hive to the file only now and then, so the file may not hold a value written a
// moment ago. When Wine cannot be asked (it cannot run, runs out of time, or no TMPDIR leads
// to the server) the file's value is read instead.
//
// Names are the program's strings, in the ANSI code page (TextEncoding.h).
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"
#include "platform/wine/HiveFile.h"
#include "platform/wine/RegistryText.h"
#include "platform/wine/WinePrefix.h"

namespace platform {

class WineRegistry : public SettingsStore {
public:
    // How long "wine reg add" may take: about a second with Palm Desktop running, a few on a
    // busy machine.
    static constexpr std::chrono::milliseconds kWineTimeLimit{10000};
    // How long a write waits for another of our processes to finish with the hive.
    static constexpr std::chrono::milliseconds kLockWait{5000};

    // `prefix`: the prefix folder. `wineProgram`: the Wine launcher used while a wineserver
    // holds the prefix, looked up in PATH when it holds no "/"; `wineTimeLimit`: how long it
    // may run.
    explicit WineRegistry(std::string prefix, std::string wineProgram = "wine",
                          std::chrono::milliseconds wineTimeLimit = kWineTimeLimit);

    // The registry of $WINEPREFIX, or of ~/.wine when it is not set.
    static std::unique_ptr<WineRegistry> FromEnvironment();

    // Keys returned here refer to this store and must not outlive it.
    std::unique_ptr<Key> OpenCurrentUserKey(const std::string& path) override;

    const std::string& Prefix() const { return prefix_; }
    std::string UserRegPath() const;

private:
    class WineKey;

    // The REG_DWORD value as a running wineserver holds it: the outer nullopt when no server
    // holds the prefix or Wine could not be asked, the inner one when the value is missing or
    // of another type.
    std::optional<std::optional<std::uint32_t>> ReadDwordThroughWine(const std::u16string& keyPath,
                                                                     const std::u16string& name);
    // Writes the value and, when it is written, puts it into `view` too (the writing key's);
    // raises SettingWriteError saying why it could not be.
    void WriteDword(RegistryDocument& view, const std::u16string& keyPath,
                    const std::u16string& name, std::uint32_t value);
    void WriteDwordThroughWine(RegistryDocument& view, const std::u16string& keyPath,
                               const std::u16string& name, std::uint32_t value,
                               const std::vector<WineServer>& servers);
    // The hive as the file holds it now: the one parsed last while the file is unchanged,
    // else the file opened, read and parsed anew. nullptr when it cannot be read or parsed.
    std::shared_ptr<RegistryDocument> CurrentHive();
    // Reads and parses the open file_ into hive_; false when it cannot.
    bool ReadHive();

    std::string prefix_;
    std::string wineProgram_;
    std::chrono::milliseconds wineTimeLimit_;
    std::unique_ptr<HiveFile> file_;          // the hive file as opened last
    std::shared_ptr<RegistryDocument> hive_;  // parsed from file_, or changed as written to it
};

}  // namespace platform
