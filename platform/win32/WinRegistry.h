// The settings store on Windows: the registry below HKEY_CURRENT_USER.
#pragma once

#include <memory>
#include <string>

#include "platform/SettingsStore.h"

namespace platform {

class WinRegistry : public SettingsStore {
public:
    // Opens the key with read access and the right to set values (RegOpenKeyExA).
    std::unique_ptr<Key> OpenCurrentUserKey(const std::string& path) override;
};

}  // namespace platform
