// Asking the user for a file name to save to: the window implements it with the system's save
// dialog, tests with a stand-in that answers from a script.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// One entry of the dialog's list of file types: "Group graphic (*.ngg)" and "ngg".
struct SaveFileType {
    std::string description;
    std::string extension;  // without its dot

    bool operator==(const SaveFileType&) const = default;
};

struct SaveFileQuestion {
    std::string title;     // the dialog's caption
    std::string folder;    // the folder it opens in (the host's spelling)
    std::string fileName;  // the name it proposes, without folder
    std::vector<SaveFileType> types;
    int type = 0;  // the type chosen at first, an index into `types`

    bool operator==(const SaveFileQuestion&) const = default;
};

struct SaveFileAnswer {
    std::string path;  // the full name chosen, as the user typed or picked it
    int type = 0;      // the type chosen in the list when the dialog closed

    bool operator==(const SaveFileAnswer&) const = default;
};

class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;

    // Shows the modal save dialog; nothing when the user cancelled it. The dialog itself asks
    // before an existing file is replaced.
    virtual std::optional<SaveFileAnswer> AskSaveName(const SaveFileQuestion& question) = 0;
};

}  // namespace platform
