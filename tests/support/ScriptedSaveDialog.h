// A save dialog for tests: it records each question and answers from a script (cancelled once
// the script is used up).
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/SaveFileDialog.h"

namespace testing_support {

class ScriptedSaveDialog : public platform::SaveFileDialog {
public:
    std::optional<platform::SaveFileAnswer> AskSaveName(
        const platform::SaveFileQuestion& question) override {
        asked.push_back(question);
        if (answers.empty())
            return std::nullopt;
        std::optional<platform::SaveFileAnswer> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<platform::SaveFileQuestion> asked;
    // The next answers; a nullopt entry cancels that dialog.
    std::deque<std::optional<platform::SaveFileAnswer>> answers;
};

}  // namespace testing_support
