// A message-box service for tests: it records every box instead of showing it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/MessageBox.h"

namespace testing_support {

// Keeps the text, caption and flags of each Show call in a public list, in call order, so that a
// test can compare whole boxes with the ones it expects.
struct ShownBox {
    std::string text;
    std::string caption;
    unsigned flags = 0;

    bool operator==(const ShownBox&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const ShownBox& box) {
        // std::hex stays set on the stream, so std::dec follows the flags, or later integers would
        // print in hexadecimal too; flags of 48 print as 0x30.
        return os << "{\"" << box.text << "\", \"" << box.caption << "\", 0x" << std::hex
                  << box.flags << std::dec << "}";
    }
};

class RecordingMessageBox : public platform::MessageBoxService {
public:
    void Show(const std::string& text, const std::string& caption, unsigned flags) override {
        shown.push_back({text, caption, flags});
    }

    std::vector<ShownBox> shown;
};

}  // namespace testing_support
