// Message boxes: the program's warnings, errors and questions are shown through this service,
// which the window implements with real modal boxes and tests implement by recording what was
// shown and answering from a script.
#pragma once

#include <string>

namespace platform {

// Box flags, as the system's message box takes them: icon and buttons in one word.
namespace mb {
inline constexpr unsigned kOk = 0x00;
inline constexpr unsigned kYesNoCancel = 0x03;
inline constexpr unsigned kIconError = 0x10;
inline constexpr unsigned kIconQuestion = 0x20;
inline constexpr unsigned kIconWarning = 0x30;
inline constexpr unsigned kIconInformation = 0x40;
}  // namespace mb

// The button a question was answered with; closing the box (Escape, the close box) is Cancel.
enum class Answer { kYes, kNo, kCancel };

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;

    // Shows a modal box with the text, the caption and the flags, and returns when the user
    // has closed it.
    virtual void Show(const std::string& text, const std::string& caption, unsigned flags) = 0;

    // Asks a question with the buttons Yes, No and Cancel (Yes the default) and the icon of
    // `flags`, and returns the answer. A service that cannot ask anyone (the command line's
    // log) shows the question as a message and answers Cancel, which leaves everything as it
    // was.
    virtual Answer Ask(const std::string& text, const std::string& caption, unsigned flags) {
        Show(text, caption, flags);
        return Answer::kCancel;
    }
};

}  // namespace platform
