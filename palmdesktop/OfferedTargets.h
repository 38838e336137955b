// The install targets a program offers, the one rule behind the window's user box and the
// command line's users: Palm Desktop's users, then J-Pilot; J-Pilot alone where Palm Desktop
// is not installed. The programs differ only in how they learn that Palm Desktop is not
// installed: the window asks before reading its users (so that the "not correctly installed"
// box does not come up), the command line reads them and sees that box.
#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "palmdesktop/AutoInst.h"
#include "palmdesktop/InstallTargetList.h"
#include "palmdesktop/InstallTargets.h"
#include "palmdesktop/PalmDesktopUsers.h"

namespace palmdesktop {

class OfferedTargets {
public:
    // `jpilot` is J-Pilot's queue, nullptr where the user has none. `readUsers` reads Palm
    // Desktop's user directory and returns it (the caller keeps it, for as long as this
    // object), or nullptr where Palm Desktop is not installed. With J-Pilot there, it is
    // called only when `palmDesktopInstalled` says yes (an empty function says yes), and what
    // it raises leaves J-Pilot alone, kept for Failure(); without J-Pilot it is always called
    // and what it raises goes to the caller.
    OfferedTargets(std::unique_ptr<InstallTargets> jpilot,
                   const std::function<bool()>& palmDesktopInstalled,
                   const std::function<TUserData*()>& readUsers);
    OfferedTargets(const OfferedTargets&) = delete;
    OfferedTargets& operator=(const OfferedTargets&) = delete;

    // Palm Desktop's users, then J-Pilot.
    InstallTargets& List() noexcept { return list_; }
    const InstallTargets& List() const noexcept { return list_; }
    // The user directory offered; nullptr when Palm Desktop's users are not.
    TUserData* Users() const noexcept { return users_; }
    bool HasJPilot() const noexcept { return jpilot_ != nullptr; }
    // What reading Palm Desktop's users raised beside J-Pilot; empty when nothing.
    std::exception_ptr Failure() const noexcept { return failure_; }

private:
    std::unique_ptr<InstallTargets> jpilot_;
    TUserData* users_ = nullptr;
    std::unique_ptr<PalmDesktopUsers> palmUsers_;
    InstallTargetList list_;
    std::exception_ptr failure_;
};

}  // namespace palmdesktop
