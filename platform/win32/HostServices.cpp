#include "platform/HostServices.h"

#include "platform/win32/WinFiles.h"
#include "platform/win32/WinRegistry.h"

namespace platform {

std::unique_ptr<SettingsStore> MakeHostSettingsStore() {
    return std::make_unique<WinRegistry>();
}

std::unique_ptr<FileServices> MakeHostFileServices() {
    return std::make_unique<WinFiles>();
}

}  // namespace platform
