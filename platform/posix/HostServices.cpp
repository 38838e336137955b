#include "platform/HostServices.h"

#include "platform/wine/WineFiles.h"
#include "platform/wine/WinePrefix.h"
#include "platform/wine/WineRegistry.h"

namespace platform {

std::unique_ptr<SettingsStore> MakeHostSettingsStore() {
    return std::make_unique<WineRegistry>(WinePrefixFromEnvironment());
}

std::unique_ptr<FileServices> MakeHostFileServices() {
    return std::make_unique<WineFiles>(WinePrefixFromEnvironment());
}

}  // namespace platform
