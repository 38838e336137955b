// The form model in a folder of the test's own, with a recording view (previews included),
// recorded boxes and a chosen Palm Desktop user directory (none by default: Palm Desktop's
// keys without users). Helpers click and type as a view would forward the user's actions.
#pragma once

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RecordingView.h"
#include "form/FormModel.h"
#include "network/ProviderTable.h"
#include "support/LogoFolder.h"
#include "support/PalmDesktopStandIn.h"
#include "support/RecordingMessageBox.h"
#include "support/ScriptedSaveDialog.h"
#include "support/TestBrowser.h"
#include "support/TestFolder.h"

namespace testing_support {

using UserDataFactory =
    std::function<std::unique_ptr<palmdesktop::TUserData>(platform::MessageBoxService&)>;

class ModelWindow {
public:
    // The model made and created (FormCreate) with `folder` as the working directory.
    // `jpilot` finds J-Pilot's queue and says whether Palm Desktop is installed; none by default.
    // `windowThread` and `readLogo`: where chosen files are read (FormServices); on the test's
    // own thread by logo::ReadLogoFile by default.
    explicit ModelWindow(
        const std::string& folder, std::vector<std::string> drives = {},
        UserDataFactory makeUserData = {}, JPilotStandIn jpilot = {},
        form::WindowThread* windowThread = nullptr,
        std::function<logo::ReadResult(logo::LogoKind, const std::string&)> readLogo = {})
        : browser(std::move(drives)) {
        browser.SetWorkingDirectory(folder);
        noUsers_.settings.AddKey(kRootKey);
        if (!makeUserData) {
            makeUserData = [this](platform::MessageBoxService& boxes) {
                return std::make_unique<palmdesktop::TUserData>(
                    palmdesktop::DesktopServices{noUsers_.settings, noUsers_.files, boxes});
            };
        }
        form::FormServices services{messages,
                                    browser,
                                    [this, makeUserData] { return makeUserData(messages); },
                                    [this] { return now; },
                                    networkNames,
                                    std::move(jpilot.find),
                                    std::move(jpilot.palmDesktopInstalled),
                                    windowThread,
                                    std::move(readLogo)};
        services.saveDialog = &saveDialog;
        services.askText = [this](const std::string& question, const std::string& proposed) {
            textQuestions.push_back(question + " [" + proposed + "]");
            std::optional<std::string> answer;
            if (!typedTexts.empty()) {
                answer = typedTexts.front();
                typedTexts.pop_front();
            }
            return answer;
        };
        model = std::make_unique<form::FormModel>(view, std::move(services));
        model->FormCreate();
    }
    ~ModelWindow() { model->FormDestroy(); }

    const form::Browser& Browsing() const { return model->Browsing(); }

    // Selects the line of `name` in the file list, as a click would.
    bool ClickFile(const std::string& name) {
        const auto& names = view.files;
        const auto found = std::find(names.begin(), names.end(), name);
        if (found == names.end())
            return false;
        const int index = static_cast<int>(found - names.begin());
        view.selectedFile = index;  // the list shows the user's choice itself
        model->FileListBox1Click(index);
        return true;
    }

    // Types `text` into FileEdit and presses Enter.
    bool TypeAndEnter(const std::string& text) {
        view.editText = text;
        return model->FileEditKeyPress(form::kEnterKey, text);
    }

    // The line of the directory list showing `text`, or -1.
    int LineOf(const std::string& text) const {
        for (std::size_t i = 0; i < view.lines.size(); ++i) {
            if (view.lines[i].text == text)
                return static_cast<int>(i);
        }
        return -1;
    }

    TestBrowser browser;
    // The networks the model names: none unless a test adds them.
    network::ProviderTable networkNames;
    RecordingView view;
    // What the previews show, as the view got it.
    const RecordingPreview& preview = view.preview;
    testing_support::RecordingMessageBox messages;
    // The model's clock: a fixed moment, so that databases can be compared.
    std::chrono::system_clock::time_point now =
        std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} + std::chrono::hours{9};
    // The save dialog: cancelled unless a test scripts its answers.
    ScriptedSaveDialog saveDialog;
    // The answers to the model's text questions (cancelled once used up), and the questions
    // asked, each with its proposed text in brackets.
    std::deque<std::optional<std::string>> typedTexts;
    std::vector<std::string> textQuestions;

private:
    struct NoUsers {
        MemorySettings settings;
        LocalFiles files;
    } noUsers_;

public:
    std::unique_ptr<form::FormModel> model;
};

}  // namespace testing_support
