#include "palmdesktop/OfferedTargets.h"

#include <utility>

namespace palmdesktop {

OfferedTargets::OfferedTargets(std::unique_ptr<InstallTargets> jpilot,
                               const std::function<bool()>& palmDesktopInstalled,
                               const std::function<TUserData*()>& readUsers)
    : jpilot_(std::move(jpilot)) {
    if (!jpilot_) {
        users_ = readUsers();
    } else if (!palmDesktopInstalled || palmDesktopInstalled()) {
        try {
            users_ = readUsers();
        } catch (...) {
            failure_ = std::current_exception();
        }
    }
    if (users_) {
        palmUsers_ = std::make_unique<PalmDesktopUsers>(*users_);
        list_.Add(*palmUsers_);
    }
    if (jpilot_)
        list_.Add(*jpilot_);
}

}  // namespace palmdesktop
