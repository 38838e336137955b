#include "cli/PalmDesktop.h"

#include "platform/WineFiles.h"
#include "platform/WineRegistry.h"

namespace cli {

PalmDesktop::PalmDesktop(MessageLog& messages) {
    // Palm Desktop runs under Wine here: its settings are the registry of $WINEPREFIX (or
    // ~/.wine) and its paths lead through that prefix's drives.
    auto registry = platform::WineRegistry::FromEnvironment();
    files_ = std::make_unique<platform::WineFiles>(registry->Prefix());
    settings_ = std::move(registry);
    users_ = std::make_unique<palmdesktop::TUserData>(
        palmdesktop::DesktopServices{*settings_, *files_, messages});
}

PalmDesktop::~PalmDesktop() = default;

}  // namespace cli
