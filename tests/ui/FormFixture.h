// The real window, made in a test folder, with recorded boxes and beeps and a chosen Palm
// Desktop user directory; helpers that click and type on its controls by name.
#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <memory>
#include <optional>

#include "palmdesktop/AutoInst.h"
#include "support/RecordingMessageBox.h"
#include "ui/FileListBox.h"
#include "ui/ImageWin.h"
#include "ui/PreviewImage.h"

// Makes the window's user directory; its boxes go to the given service.
using UserDataFactory =
    std::function<std::unique_ptr<palmdesktop::TUserData>(platform::MessageBoxService&)>;

// Palm Desktop settings that exist but name no installation folder: a user directory
// without users, and no box.
class NoUsersSettings : public platform::SettingsStore {
    class EmptyKey : public Key {
    public:
        std::optional<std::string> ReadString(const std::string&, std::size_t) override {
            return std::nullopt;
        }
        bool WriteDword(const std::string&, std::uint32_t) override { return false; }
        std::unique_ptr<Key> OpenSubKey(const std::string&) override { return nullptr; }
    };

public:
    std::unique_ptr<Key> OpenCurrentUserKey(const std::string&) override {
        return std::make_unique<EmptyKey>();
    }
};

class NoFiles : public platform::FileServices {
public:
    std::string HostPath(const std::string& path) override { return path; }
    bool CreateFolder(const std::string&) override { return false; }
    bool CopyFile(const std::string&, const std::string&) override { return false; }
};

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
    // Declared first: the user directory made from them lives as long as the window.
    NoUsersSettings settings_;
    NoFiles files_;

public:
    // Makes the window in `folder` (the working directory at start) and shows it.
    explicit FormFixture(const std::string& folder, std::vector<std::string> drives = {"/"},
                         UserDataFactory makeUserData = {}) {
        QDir::setCurrent(QString::fromStdString(folder));
        if (!makeUserData) {
            makeUserData = [this](platform::MessageBoxService& boxes) {
                return std::make_unique<palmdesktop::TUserData>(
                    palmdesktop::DesktopServices{settings_, files_, boxes});
            };
        }
        form = std::make_unique<ui::TImageForm>(
            ui::FormServices{messages, [this, makeUserData] { return makeUserData(messages); },
                             [this] { return now; }, [this] { ++beeps; }, std::move(drives)});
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

    std::string SelectedName() const {
        const int index = Files()->ItemIndex();
        return index < 0 ? std::string() : Files()->Items()[static_cast<std::size_t>(index)];
    }

    // Clicks the line of `name` in the file list, as the user would.
    bool ClickFile(const std::string& name) const {
        ui::FileListBox* list = Files();
        const auto& items = list->Items();
        const auto found = std::find(items.begin(), items.end(), name);
        if (found == items.end()) {
            return false;
        }
        const QModelIndex index = list->model()->index(static_cast<int>(found - items.begin()), 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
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

    testsupport::RecordingMessageBox messages;
    EnabledSwitchCounter buttonSwitches;
    int beeps = 0;
    // The clock of the window: a fixed moment, so that databases can be compared.
    std::chrono::system_clock::time_point now =
        std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} + std::chrono::hours{9};
    std::size_t boxesBeforeShow = 0;
    bool exposed = false;
    std::unique_ptr<ui::TImageForm> form;
};
