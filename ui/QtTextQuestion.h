// A line of text asked of the user in a small modal box (FormServices::askText): the question,
// an edit with the proposed text selected, OK and Cancel.
#pragma once

#include <optional>
#include <string>

namespace ui {

// Nothing when the user cancelled. The box's caption is the application's.
std::optional<std::string> AskTextLine(const std::string& question, const std::string& proposed);

}  // namespace ui
