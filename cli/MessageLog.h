// The message boxes of the core on a console: nothing modal can be shown, so each box is kept
// until the command takes it and prints it on standard error (no Palm Desktop installation).
#pragma once

#include <string>
#include <vector>

#include "platform/MessageBox.h"

namespace cli {

class MessageLog : public platform::MessageBoxService {
public:
    void Show(const std::string& text, const std::string& caption, unsigned flags) override;

    bool Empty() const noexcept { return texts_.empty(); }

    // The texts of the boxes shown since the last call, oldest first; the log is then empty.
    std::vector<std::string> Take();

    // Prints every pending text as "brivelink-cli: text" on standard error and empties the log.
    // True when there was any.
    bool PrintPending();

private:
    std::vector<std::string> texts_;
};

}  // namespace cli
