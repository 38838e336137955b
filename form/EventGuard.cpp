#include "form/EventGuard.h"

#include <exception>
#include <string>

#include "platform/RunError.h"

namespace form {

bool EventGuard::Run(const std::function<void()>& handler) const noexcept {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        try {
            messages_.Show(platform::ErrorBoxText(error.what()), kApplicationTitle,
                           platform::mb::kIconError | platform::mb::kOk);
        } catch (...) {
            // A box that cannot be shown (out of memory) must not take the event loop down.
        }
        return false;
    }
}

}  // namespace form
