#include "cli/MessageLog.h"

#include <utility>

#include "cli/Console.h"

namespace cli {

void MessageLog::Show(const std::string& text, const std::string& /*caption*/, unsigned /*flags*/) {
    // The caption names the window program's box ("Sorvane", "Pictomill") and the flags its
    // icon; on a console the text alone says what happened.
    texts_.push_back(text);
}

std::vector<std::string> MessageLog::Take() {
    return std::exchange(texts_, {});
}

bool MessageLog::PrintPending() {
    std::vector<std::string> texts = Take();
    for (const std::string& text : texts)
        PrintNote(text);
    return !texts.empty();
}

}  // namespace cli
