// A view of the form model for tests: it keeps what the model last showed on each control and
// logs the calls in order, without any toolkit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "form/FormView.h"
#include "logo/Picture.h"

namespace testing_support {

// The previews as the model last showed them.
struct RecordingPreview {
    // Whether the previews show exactly the picture of `black`.
    template <typename Rule>
    bool Shows(Rule black) const {
        if (!picture)
            return false;
        for (int y = 0; y < logo::kHeight; ++y)
            for (int x = 0; x < logo::kWidth; ++x)
                if (picture->IsBlack(x, y) != black(x, y))
                    return false;
        return true;
    }

    std::optional<logo::Picture> picture;  // nothing: no picture shown
    int pictures = 0;                      // the whole pictures handed over
};

class RecordingView : public form::FormView {
public:
    void SetCaption(const std::string& text) override {
        caption = text;
        calls.push_back("SetCaption " + text);
    }
    void ShowPicture(const logo::Picture* shown) override {
        if (shown == nullptr) {
            preview.picture.reset();
            calls.push_back("ShowPicture none");
        } else {
            preview.picture = *shown;
            ++preview.pictures;
            calls.push_back("ShowPicture");
        }
    }
    void SetAddEnabled(bool enabled) override {
        if (enabled != addEnabled)
            ++addSwitches;
        addEnabled = enabled;
        calls.push_back(enabled ? "SetAddEnabled on" : "SetAddEnabled off");
    }
    void ShowDrives(const std::vector<std::string>& texts, int current) override {
        drives = texts;
        drive = current;
        calls.push_back("ShowDrives");
    }
    void SelectDrive(int index) override {
        drive = index;
        calls.push_back("SelectDrive");
    }
    void ShowDirectories(const std::vector<form::DirectoryLine>& shown, int current) override {
        lines = shown;
        currentLine = current;
        calls.push_back("ShowDirectories");
    }
    void ShowFiles(const std::vector<std::string>& names, int selected) override {
        files = names;
        selectedFile = selected;
        calls.push_back("ShowFiles");
    }
    void SelectFile(int index) override {
        selectedFile = index;
        calls.push_back("SelectFile");
    }
    void ShowFileLinePicture(int line) override { redrawnLines.push_back(line); }
    void ShowFilters(const std::vector<std::string>& descriptions, int current) override {
        filters = descriptions;
        filter = current;
        calls.push_back("ShowFilters");
    }
    void SetFileEditText(const std::string& text) override {
        editText = text;
        calls.push_back("SetFileEditText " + text);
    }
    void ShowUsers(const std::vector<std::string>& names, int selected) override {
        users = names;
        user = selected;
        calls.push_back("ShowUsers");
    }
    void ShowUserTips(const std::vector<std::string>& tipTexts) override {
        tips = tipTexts;
        calls.push_back("ShowUserTips");
    }
    void SelectUser(int index) override {
        user = index;
        calls.push_back("SelectUser");
    }
    void SetUsersEnabled(bool enabled) override {
        usersEnabled = enabled;
        calls.push_back(enabled ? "SetUsersEnabled on" : "SetUsersEnabled off");
    }
    void Beep() override {
        ++beeps;
        calls.push_back("Beep");
    }
    void ShowOutcome(const std::string& text, const std::string& detail) override {
        outcome = text;
        outcomeDetail = detail;
        calls.push_back("ShowOutcome " + text);
    }
    // As one line: "codes, name", or the codes alone.
    void ShowNetwork(const std::string& codes, const std::string& name) override {
        network = name.empty() ? codes : codes + ", " + name;
        calls.push_back("ShowNetwork " + network);
    }

    void ShowEditor(const form::EditorState& state) override { editor = state; }

    // The selected file's name as the list shows it, or "".
    std::string SelectedName() const {
        return selectedFile < 0 ? std::string() : files.at(static_cast<std::size_t>(selectedFile));
    }

    std::string caption;
    RecordingPreview preview;
    bool addEnabled = false;  // as designed: disabled
    int addSwitches = 0;      // changes between enabled and disabled
    std::vector<std::string> drives;
    int drive = -1;
    std::vector<form::DirectoryLine> lines;
    int currentLine = -1;
    std::vector<std::string> files;
    std::vector<int> redrawnLines;  // ShowFileLinePicture's lines, in order
    int selectedFile = -1;
    std::vector<std::string> filters;
    int filter = -1;
    std::string editText;
    std::vector<std::string> users;  // as designed: empty and enabled
    int user = -1;
    std::vector<std::string> tips;  // the user box's tooltips, one per entry
    bool usersEnabled = true;
    int beeps = 0;
    std::string outcome;
    std::string outcomeDetail;
    std::string network;
    form::EditorState editor;  // the editor's controls as last shown
    std::vector<std::string> calls;
};

}  // namespace testing_support
