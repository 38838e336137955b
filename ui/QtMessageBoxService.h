// The message boxes of the running program: real modal Qt boxes.
#pragma once

#include "platform/MessageBox.h"

namespace ui {

// Shows each box application-modal over the active window (no owner before the window
// appears), with the icon that the flags name and an OK button (a question: Yes, No and
// Cancel), and waits until it is closed.
class QtMessageBoxService : public platform::MessageBoxService {
public:
    void Show(const std::string& text, const std::string& caption, unsigned flags) override;
    platform::Answer Ask(const std::string& text, const std::string& caption,
                         unsigned flags) override;
};

}  // namespace ui
