// The standard error box: every event the window handles runs through one EventGuard, which
// shows an escaping exception's message and lets the program go on.
#pragma once

#include <functional>

#include "platform/MessageBox.h"

namespace form {

// The application title: the caption of the standard error box and of the window's warnings.
inline constexpr const char* kApplicationTitle = "Brivelink";

class EventGuard {
public:
    // `messages` must outlive the guard.
    explicit EventGuard(platform::MessageBoxService& messages) : messages_(messages) {}

    // Runs `handler`. An exception that leaves it (a platform::RunError or any other
    // std::exception) skips the handler's remaining steps and is shown in a modal box: the
    // message with the full-stop rule of platform::ErrorBoxText, the application title as
    // caption, a stop icon and an OK button. Nothing escapes. True when the handler finished.
    bool Run(const std::function<void()>& handler) const noexcept;

private:
    platform::MessageBoxService& messages_;
};

}  // namespace form
