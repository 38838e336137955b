// The settings store of a Wine prefix: the current user's hive, "<prefix>/user.reg", where a
// Palm Desktop installed under Wine keeps its settings.
//
// Reading: a key opened below HKEY_CURRENT_USER sees the file as it was when the key was
// opened (its subkeys share that view); a missing, unreadable or malformed file has no keys.
//
// Writing must lose nothing. A running wineserver keeps the hive in memory and rewrites the
// file every 30 seconds and at exit, so:
// - when no wineserver holds the prefix (WineServerHoldsPrefix), the file is read afresh,
//   changed on the value's own line (or a line or section is added) with every other byte
//   kept, and replaced atomically (temporary file in the same folder, then rename);
// - when one does, the value is written through Wine itself: "wine reg add HKCU\<key> /v <name>
//   /t REG_DWORD /d <value> /f", run without a shell; the write fails when that cannot run or
//   reports an error.
// Between the lock check and the rename a wineserver that starts up could still load the old
// file; the window for that is the few milliseconds of the edit.
//
// Names are the program's strings, in the ANSI code page (TextEncoding.h).
#pragma once

#include <memory>
#include <string>

#include "platform/SettingsStore.h"

namespace platform {

class WineRegistry : public SettingsStore {
public:
    // `prefix`: the prefix folder. `wineProgram`: the Wine launcher used while a wineserver
    // holds the prefix, looked up in PATH when it holds no "/".
    explicit WineRegistry(std::string prefix, std::string wineProgram = "wine");

    // The registry of $WINEPREFIX, or of ~/.wine when it is not set.
    static std::unique_ptr<WineRegistry> FromEnvironment();

    // Keys returned here refer to this store and must not outlive it.
    std::unique_ptr<Key> OpenCurrentUserKey(const std::string& path) override;

    const std::string& Prefix() const { return prefix_; }
    std::string UserRegPath() const;

private:
    class WineKey;

    bool WriteDword(const std::u16string& keyPath, const std::u16string& name, std::uint32_t value);
    bool WriteDwordToFile(const std::u16string& keyPath, const std::u16string& name,
                          std::uint32_t value);
    bool WriteDwordThroughWine(const std::u16string& keyPath, const std::u16string& name,
                               std::uint32_t value);

    std::string prefix_;
    std::string wineProgram_;
};

}  // namespace platform
