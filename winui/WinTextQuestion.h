// A line of text asked of the user in a small modal box of the window's own: the question, an
// edit field holding the proposed text (all of it selected), OK and Cancel. Windows has no such
// box of its own; this one is made from a dialog template in memory.
#pragma once

#include <optional>
#include <string>

#include "winui/WinApi.h"

namespace winui {

class WinTextQuestion {
public:
    // Owned by the main window once it exists (the window is disabled while the box is up).
    void SetOwner(HWND owner) { owner_ = owner; }

    // The text typed, when the user pressed OK (or Enter); nothing for Cancel, Escape or the
    // box closed. The box's caption is `caption`.
    std::optional<std::string> Ask(const std::string& caption, const std::string& question,
                                   const std::string& proposed);

private:
    HWND owner_ = nullptr;
};

}  // namespace winui
