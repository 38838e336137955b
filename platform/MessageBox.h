// Message boxes: the program's warnings and errors are shown through this service, which the
// window implements with real modal boxes and tests implement by recording what was shown.
#pragma once

#include <string>

namespace platform {

// Box flags, as the system's message box takes them: icon and buttons in one word.
namespace mb {
inline constexpr unsigned kOk = 0x00;
inline constexpr unsigned kIconError = 0x10;
inline constexpr unsigned kIconWarning = 0x30;
}  // namespace mb

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;

    // Shows a modal box with the text, the caption and the flags, and returns when the user
    // has closed it.
    virtual void Show(const std::string& text, const std::string& caption, unsigned flags) = 0;
};

}  // namespace platform
