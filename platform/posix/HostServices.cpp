#include "platform/HostServices.h"

#include "platform/WineFiles.h"
#include "platform/WinePrefix.h"
#include "platform/WineRegistry.h"

namespace platform {

std::unique_ptr<SettingsStore> MakeHostSettingsStore() {
    return std::make_unique<WineRegistry>(WinePrefixFromEnvironment());
}

std::unique_ptr<FileServices> MakeHostFileServices() {
    return std::make_unique<WineFiles>(WinePrefixFromEnvironment());
}

}  // namespace platform
