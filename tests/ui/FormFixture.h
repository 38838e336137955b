// The real Qt window on the form model, made in a test folder, with recorded boxes and beeps
// and a chosen Palm Desktop user directory; helpers that click and type on its controls by
// name.
#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>

#include "network/ProviderTable.h"
#include "palmdesktop/AutoInst.h"
#include "support/PalmDesktopStandIn.h"
#include "support/RecordingMessageBox.h"
#include "support/ScriptedSaveDialog.h"
#include "support/TestBrowser.h"
#include "support/TestFolder.h"
#include "ui/FileListBox.h"
#include "ui/ImageWin.h"
#include "ui/PreviewImage.h"

// Makes the window's user directory; its boxes go to the given service.
using UserDataFactory =
    std::function<std::unique_ptr<palmdesktop::TUserData>(platform::MessageBoxService&)>;

// Counts a widget's switches between enabled and disabled.
class EnabledSwitchCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            ++switches;
        }
        return false;
    }
    int switches = 0;
};

class FormFixture {
    // Declared first: the user directory made from them lives as long as the window; the
    // browser puts the working directory back last.
    testing_support::TestBrowser browser_;
    testing_support::MemorySettings settings_;
    testing_support::LocalFiles files_;

public:
    // Makes the window in `folder` (the working directory at start) and shows it. Without a
    // factory, Palm Desktop's keys exist but name no users. Chosen files are read on the
    // window's thread unless `readOffThread`, so that a click has loaded its file when it
    // returns.
    explicit FormFixture(
        const std::string& folder, std::vector<std::string> drives = {"/"},
        UserDataFactory makeUserData = {}, testing_support::JPilotStandIn jpilot = {},
        bool readOffThread = false,
        std::function<logo::ReadResult(logo::LogoKind, const std::string&)> readLogo = {})
        : browser_(std::move(drives)) {
        browser_.SetWorkingDirectory(folder);
        settings_.AddKey(testing_support::kRootKey);
        if (!makeUserData) {
            makeUserData = [this](platform::MessageBoxService& boxes) {
                return std::make_unique<palmdesktop::TUserData>(
                    palmdesktop::DesktopServices{settings_, files_, boxes});
            };
        }
        form = std::make_unique<ui::TImageForm>(ui::WindowServices{
            form::FormServices{
                messages, browser_, [this, makeUserData] { return makeUserData(messages); },
                [this] { return now; }, networkNames, std::move(jpilot.find),
                std::move(jpilot.palmDesktopInstalled), nullptr, std::move(readLogo), &saveDialog,
                [this](const std::string&, const std::string&) {
                    std::optional<std::string> answer;
                    if (!typedTexts.empty()) {
                        answer = typedTexts.front();
                        typedTexts.pop_front();
                    }
                    return answer;
                }},
            // Send to Handheld listens on a port the system picks, never on HotSync's own.
            [this] { ++beeps; }, readOffThread, 0});
        boxesBeforeShow = messages.shown.size();
        Button()->installEventFilter(&buttonSwitches);
        form->show();
        exposed = QTest::qWaitForWindowExposed(form.get());
    }

    template <typename Control>
    Control* Find(const char* name) const {
        return form->findChild<Control*>(QString::fromLatin1(name));
    }
    ui::FileListBox* Files() const { return Find<ui::FileListBox>("FileListBox1"); }
    QLineEdit* Edit() const { return Find<QLineEdit>("FileEdit"); }
    QWidget* Button() const { return Find<QWidget>("ButtonAdd"); }
    const QImage& Preview() const { return Find<ui::PreviewImage>("Image1")->Picture(); }
    QString Caption() const { return form->windowTitle(); }
    const form::Browser& Browsing() const { return form->Model().Browsing(); }

    // The name the list shows selected, or "".
    std::string SelectedName() const {
        const int index = Files()->ItemIndex();
        if (index < 0) {
            return {};
        }
        return Files()->model()->index(index, 0).data().toString().toStdString();
    }

    // Clicks the line of `name` in the file list, as the user would, holding `modifiers`
    // (Shift, Ctrl).
    bool ClickFile(const std::string& name, Qt::KeyboardModifiers modifiers = {}) const {
        ui::FileListBox* list = Files();
        const auto& items = Browsing().FileNames();
        const auto found = std::find(items.begin(), items.end(), name);
        if (found == items.end()) {
            return false;
        }
        const QModelIndex index = list->model()->index(static_cast<int>(found - items.begin()), 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualRect(index).center());
        return true;
    }

    // Replaces the edit's text by typing and presses Enter.
    void TypeAndEnter(const QString& text) const {
        QLineEdit* edit = Edit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Whether the preview shows exactly the picture of `black`.
    bool PreviewShows(const std::function<bool(int, int)>& black) const {
        const QImage& picture = Preview();
        if (picture.isNull()) {
            return false;
        }
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 72; ++x) {
                const QRgb expected = black(x, y) ? 0xFF000000 : 0xFFFFFFFF;
                if (picture.pixel(x, y) != expected) {
                    return false;
                }
            }
        }
        return true;
    }

    testing_support::RecordingMessageBox messages;
    // The networks the window names: Telia's (MCC 244, MNC 91) and Elisa's (MNC 5).
    network::ProviderTable networkNames = [] {
        network::ProviderTable names;
        names.Add({244, 91}, {"Telia", "Finland"}, false);
        names.Add({244, 5}, {"Elisa", "Finland"}, false);
        return names;
    }();
    EnabledSwitchCounter buttonSwitches;
    int beeps = 0;
    // The clock of the window: a fixed moment, so that databases can be compared.
    std::chrono::system_clock::time_point now =
        std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} + std::chrono::hours{9};
    // The save dialog and the text questions: cancelled unless a test scripts the answers.
    testing_support::ScriptedSaveDialog saveDialog;
    std::deque<std::optional<std::string>> typedTexts;
    std::size_t boxesBeforeShow = 0;
    bool exposed = false;
    std::unique_ptr<ui::TImageForm> form;
};
