// A message-box service that records every box instead of showing it, so that no modal box
// blocks a test.
#pragma once

#include <string>
#include <vector>

#include "platform/MessageBox.h"

struct ShownBox {
    std::string text;
    std::string caption;
    unsigned flags;
};

class RecordingMessages : public platform::MessageBoxService {
public:
    void Show(const std::string& text, const std::string& caption, unsigned flags) override {
        boxes.push_back({text, caption, flags});
    }

    std::vector<ShownBox> boxes;
};
