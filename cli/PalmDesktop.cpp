#include "cli/PalmDesktop.h"

#include "platform/HostServices.h"

namespace cli {

PalmDesktop::PalmDesktop(MessageLog& messages)
    : settings_(platform::MakeHostSettingsStore()), files_(platform::MakeHostFileServices()) {
    // On Windows Palm Desktop's settings are the registry and its paths are Windows paths.
    // Elsewhere it runs under Wine: its settings are the registry of $WINEPREFIX (or ~/.wine)
    // and its paths lead through that prefix's drives.
    users_ = std::make_unique<palmdesktop::TUserData>(
        palmdesktop::DesktopServices{*settings_, *files_, messages});
}

PalmDesktop::~PalmDesktop() = default;

}  // namespace cli
