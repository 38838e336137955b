#include "platform/HostServices.h"

#include <mutex>
#include <string>

#include "platform/AnsiCodePage.h"
#include "platform/wine/WineCodePage.h"
#include "platform/wine/WineFiles.h"
#include "platform/wine/WinePrefix.h"
#include "platform/wine/WineRegistry.h"

namespace platform {

namespace {

// The prefix Palm Desktop runs in; from here on its text is read and written in the prefix's
// own ANSI code page. Its system.reg is read once per prefix, however many services are made.
std::string OpenPrefix() {
    static std::mutex mutex;
    static std::string opened;
    std::string prefix = WinePrefixFromEnvironment();
    const std::lock_guard<std::mutex> lock(mutex);
    if (prefix != opened) {
        UseAnsiCodePage(WinePrefixCodePage(prefix));
        opened = prefix;
    }
    return prefix;
}

}  // namespace

std::unique_ptr<SettingsStore> MakeHostSettingsStore() {
    return std::make_unique<WineRegistry>(OpenPrefix());
}

std::unique_ptr<FileServices> MakeHostFileServices() {
    return std::make_unique<WineFiles>(OpenPrefix());
}

}  // namespace platform
