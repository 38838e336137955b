// The settings store and file services of the machine the program runs on. On Windows they
// are the registry below HKEY_CURRENT_USER and the Windows file services, with Windows paths
// used as they are; elsewhere they are the registry and the drives of the Wine prefix in which
// Palm Desktop runs.
#pragma once

#include <memory>

#include "platform/FileBrowser.h"
#include "platform/FileServices.h"
#include "platform/SettingsStore.h"

namespace platform {

std::unique_ptr<SettingsStore> MakeHostSettingsStore();
std::unique_ptr<FileServices> MakeHostFileServices();
// The browsing calls of the window (FileBrowser.h).
std::unique_ptr<FileBrowser> MakeHostFileBrowser();

}  // namespace platform
