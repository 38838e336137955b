#include "form/FormModel.h"

#include <exception>
#include <memory>
#include <utility>
#include <variant>

#include "form/QueueSelected.h"
#include "form/WaitingText.h"
#include "logo/LogoFormats.h"
#include "logo/ReadLogo.h"
#include "network/NetworkLine.h"
#include "palmdesktop/AutoInst.h"
#include "palmdesktop/JPilotQueue.h"
#include "palmdesktop/NotQueued.h"
#include "palmdesktop/UserByName.h"
#include "platform/RunError.h"

namespace form {

namespace {

constexpr const char* kCaptionSeparator = " - ";

// The window's own texts for the cases where adding cannot go on.
constexpr const char* kNoUserText = "No Palm Desktop user could be read.";
constexpr const char* kChooseUserText = "Choose a Palm user in the Palm name box.";
// "logo.nol: could not queue logo.pdb for Ben in C:\Palm\BenS\Install: Disque plein.", a
// failed Add to Palm in the command line's words, behind the logo file's name as it prints it.
constexpr const char* kFileSeparator = ": ";
// "<file> queued for <user> · 3 files wait", the outcome line after "Add to Palm".
constexpr const char* kQueuedFor = " queued for ";

}  // namespace

FormModel::FormModel(FormView& view, FormServices services)
    : view_(view),
      services_(std::move(services)),
      guard_(services_.messages),
      browser_(services_.files, view),
      caption_(kCaption) {
    browser_.OnDirectoryChange = [this] { DisableAddOnListChange(); };
    if (!services_.readLogo)
        services_.readLogo = [](logo::LogoKind kind, const std::string& path) {
            return logo::ReadLogoFile(kind, path);
        };
    if (services_.windowThread) {
        offThread_.emplace(*services_.windowThread);
        pictures_.emplace(*services_.windowThread, services_.readLogo,
                          [this](int line) { view_.ShowFileLinePicture(line); });
    }
}

FormModel::~FormModel() = default;

logo::LogoKind FormModel::LogoKind() const {
    return loaded_ ? loaded_->kind : logo::LogoKind::kNone;
}

void FormModel::FormCreate() {
    SetCaption(kCaption);
    SetAddEnabled(false);
    guard_.Run([this] { browser_.Start(logo::LogoFileFilter()); });
    guard_.Run([this] { CreateHandler(); });
}

void FormModel::FormDestroy() {
    guard_.Run([this] {
        offered_.reset();
        userData_.reset();
    });
}

void FormModel::FileListBox1Click(int index) {
    guard_.Run([this, index] {
        const int before = browser_.ItemIndex();
        browser_.SelectLine(index);
        if (!LoadChosenFile()) {
            // The user kept the edited logo: the list shows its line again.
            browser_.SelectLine(before);
            view_.SelectFile(browser_.ItemIndex());
        }
        browser_.UpdateFileEdit();
    });
}

void FormModel::FileListBox1Select(const std::vector<int>& lines, int focused) {
    if (lines.size() <= 1) {
        FileListBox1Click(lines.empty() ? -1 : lines.front());
        return;
    }
    guard_.Run([this, &lines, focused] {
        const int before = browser_.ItemIndex();
        browser_.SelectLines(lines, focused);
        if (browser_.ItemIndex() != before) {
            if (!LoadChosenFile()) {
                // The user kept the edited logo: the list goes back to its line alone.
                browser_.SelectLine(before);
                view_.SelectFile(browser_.ItemIndex());
            }
            browser_.UpdateFileEdit();
        }
        if (SeveralLogosSelected(browser_))
            SetAddEnabled(true);
    });
}

bool FormModel::FileEditKeyPress(char key, const std::string& text) {
    if (key != kEnterKey) {
        return false;
    }
    guard_.Run([this, &text] {
        browser_.SetFileName(text);
        LoadChosenFile();
    });
    return true;
}

void FormModel::FilterComboBox1Change(int index) {
    guard_.Run([this, index] {
        browser_.ChooseFilter(index);
        DisableAddOnListChange();
    });
}

void FormModel::DirectoryListBox1Change(int line) {
    // The directory list raises its change event itself (DisableAddOnListChange).
    guard_.Run([this, line] { browser_.OpenLine(line); });
}

void FormModel::DriveComboBox1Change(int index) {
    guard_.Run([this, index] {
        browser_.ChooseDrive(index);
        DisableAddOnListChange();
    });
}

void FormModel::ButtonAddClick(const UserChoice& user) {
    guard_.Run([this, &user] { AddHandler(user); });
}

bool FormModel::AcceptsDrop(const std::string& path) const {
    return logo::KindByExtension(path) != logo::LogoKind::kNone;
}

void FormModel::FormDragDrop(const std::string& path) {
    guard_.Run([this, &path] {
        browser_.SetFileName(path);
        LoadChosenFile();
    });
}

void FormModel::OpenFile(const std::string& path) {
    if (AcceptsDrop(path)) {
        FormDragDrop(path);
    }
}

palmdesktop::InstallTargets& FormModel::TargetList() {
    if (offered_)
        return offered_->List();
    return noTargets_;
}

void FormModel::CreateHandler() {
    captionPrefix_ = caption_ + kCaptionSeparator;
    SetAddEnabled(false);

    std::unique_ptr<palmdesktop::InstallTargets> jpilot;
    if (services_.findJPilot)
        jpilot = services_.findJPilot();
    // With J-Pilot there, a failed reading of Palm Desktop's users still leaves J-Pilot in the
    // user box; the error is shown once the box is filled.
    offered_ = std::make_unique<palmdesktop::OfferedTargets>(
        std::move(jpilot), services_.palmDesktopInstalled, [this] {
            userData_ = services_.makeUserData();
            return userData_.get();
        });
    palmdesktop::InstallTargets& targets = TargetList();

    userNames_.clear();
    std::vector<std::string> tips;
    const int count = targets.Count();
    for (int index = 0; index < count; ++index) {
        userNames_.push_back(targets.Name(index));
        tips.push_back(targets.Where(index));
    }
    if (count == 0) {
        view_.SetUsersEnabled(false);
    } else {
        view_.SetUsersEnabled(true);
        view_.ShowUsers(userNames_, targets.DefaultIndex());
        view_.ShowUserTips(tips);
    }
    if (const std::exception_ptr failure = offered_->Failure())
        std::rethrow_exception(failure);
}

bool FormModel::LoadChosenFile() {
    const std::string fileName = browser_.FileName();
    const logo::LogoKind kind = logo::KindByExtension(fileName);
    if (kind == logo::LogoKind::kNone) {
        return true;
    }
    if (!MayDropChanges())
        return false;
    const std::string name = services_.files.Syntax().LastPart(fileName);
    SetCaption(captionPrefix_ + name);
    // The lines about the last logo go with it, also when this one fails to load.
    view_.ShowOutcome({}, {});
    view_.ShowNetwork({}, {});
    LoadLogo(kind, fileName, name);
    ShowLoadedNetwork();
    return true;
}

void FormModel::LoadLogo(logo::LogoKind kind, const std::string& path, const std::string& name) {
    // Nothing of the previous file survives a load, whatever comes of it.
    loaded_.reset();
    loadedName_.clear();
    loadedPath_ = path;
    saveFormat_.reset();
    editor_.Load({});
    ShowEditorState();
    const std::uint64_t number = ++readNumber_;
    if (!offThread_) {
        logo::ReadResult result;
        try {
            result = services_.readLogo(kind, path);
        } catch (...) {
            view_.ShowPicture(nullptr);
            throw;
        }
        ShowRead(std::move(result), name);
        return;
    }

    view_.ShowPicture(nullptr);
    reading_ = true;
    offThread_->Run(
        [this, read = services_.readLogo, kind, path, name, number]() -> std::function<void()> {
            auto result = std::make_shared<logo::ReadResult>();
            std::exception_ptr failure;
            try {
                *result = read(kind, path);
            } catch (...) {
                failure = std::current_exception();
            }
            return [this, result, failure, name, number] {
                if (number != readNumber_)
                    return;  // another file was chosen meanwhile
                reading_ = false;
                guard_.Run([&] {
                    if (failure)
                        std::rethrow_exception(failure);
                    ShowRead(std::move(*result), name);
                    ShowLoadedNetwork();
                });
            };
        });
}

FileLinePicture FormModel::FileLine(int line) {
    if (!pictures_)
        return {};
    if (browser_.Listing() != picturesListing_) {
        picturesListing_ = browser_.Listing();
        pictures_->Show(
            [this](int at) {
                return services_.files.Syntax().Join(
                    browser_.Directory(), browser_.FileNames()[static_cast<std::size_t>(at)]);
            },
            static_cast<int>(browser_.FileNames().size()));
    }
    return pictures_->Line(line);
}

void FormModel::ShowRead(logo::ReadResult result, const std::string& name) {
    if (const auto* warning = std::get_if<logo::LogoWarning>(&result)) {
        view_.ShowPicture(nullptr);
        services_.messages.Show(warning->text, logo::kWarningCaption, platform::mb::kIconWarning);
        // The other selected logos can still be added.
        SetAddEnabled(SeveralLogosSelected(browser_));
        return;
    }
    loaded_ = std::get<logo::Logo>(std::move(result));
    loadedName_ = name;
    saveFormat_ = SaveFormatOf(loaded_->kind);
    editor_.Load(loaded_->picture);
    view_.ShowPicture(&loaded_->picture);
    ShowEditorState();
    SetAddEnabled(true);
}

void FormModel::ShowLoadedNetwork() {
    if (!loaded_ || !loaded_->HasNetwork()) {
        return;
    }
    const network::NetworkCode code{loaded_->mcc, loaded_->mnc};
    view_.ShowNetwork(network::CodesText(code), network::NameText(code, services_.networkNames));
}

void FormModel::DisableAddOnListChange() {
    SetAddEnabled(false);
}

// Makes the logo database under the loaded logo's file name (not the selected line's, which
// may name a file of no logo kind) and queues it for the chosen user. The beep says that the
// logo was queued; a failure to queue is told in a warning box.
void FormModel::AddHandler(const UserChoice& user) {
    const bool selection = SeveralLogosSelected(browser_);
    if (!selection && !loaded_) {
        return;
    }
    // A line about an earlier Add to Palm must not stand beside this one's failure.
    view_.ShowOutcome({}, {});
    if (TargetList().Count() == 0) {
        ShowWarning(kNoUserText);
        return;
    }
    const int index = ChosenUserIndex(user);
    if (index < 0) {
        ShowWarning(kChooseUserText);
        return;
    }
    if (selection) {
        AddSelection(index);
        return;
    }
    const std::string& userName = userNames_[static_cast<std::size_t>(index)];
    std::optional<palmdesktop::AddOutcome> added;
    try {
        added = palmdesktop::AddToPalm(TargetList(), index, *loaded_, loadedName_, services_.now());
    } catch (const palmdesktop::QueueFileError& error) {
        // J-Pilot's file or folder at fault is the one the box names, not the logo.
        throw platform::RunError(error.Path() + kFileSeparator + error.what());
    } catch (const palmdesktop::QueueError& error) {
        // Why the queue did not take the logo, in the command line's words.
        ShowWarning(platform::ErrorBoxText(loadedName_ + kFileSeparator + error.what()));
        return;
    }
    const palmdesktop::AddOutcome& outcome = *added;
    lastAdd_ = AddReport{outcome, userName};
    if (outcome.queued) {
        // The file as it lies in the install folder: the queue may have named it otherwise.
        // The detail names the install folder as Palm Desktop does, and under Wine the host's
        // folder too, where the user would look for the file.
        const std::string detail = outcome.hostFolder.empty()
                                       ? outcome.installFolder
                                       : outcome.installFolder + "\n" + outcome.hostFolder;
        view_.ShowOutcome(
            outcome.queuedName + kQueuedFor + userName + WaitingText(TargetList(), index), detail);
        view_.Beep();
        return;
    }
    // A target that cannot tell why.
    ShowWarning(platform::ErrorBoxText(
        loadedName_ + kFileSeparator +
        palmdesktop::NotQueuedText(outcome.databaseName, userName, outcome.installFolder)));
}

SelectedLogos FormModel::ReadSelection() const {
    // The logo shown stands for the focused line once its reading has come.
    const bool shown =
        loaded_ && browser_.ItemIndex() >= 0 &&
        loadedName_ == browser_.FileNames()[static_cast<std::size_t>(browser_.ItemIndex())];
    return ReadSelectedLogos(browser_, services_.files.Syntax(), shown ? &*loaded_ : nullptr,
                             services_.readLogo);
}

void FormModel::AddSelection(int index) {
    const SelectedLogos selected = ReadSelection();
    if (const std::string refusal = SameDatabaseRefusal(selected); !refusal.empty()) {
        ShowWarning(refusal);
        return;
    }
    const SelectionQueued report =
        QueueSelected(TargetList(), index, userNames_[static_cast<std::size_t>(index)], selected,
                      services_.now());
    if (report.queued == 0) {
        ShowWarning(report.warning);
        return;
    }
    view_.ShowOutcome(report.line, report.detail);
    view_.Beep();
}

// The user box's entry when its edit shows it; for a typed text, the user of exactly that
// name (whose entry is then selected); -1 when there is none.
int FormModel::ChosenUserIndex(const UserChoice& user) {
    const int count = static_cast<int>(userNames_.size());
    if (user.index >= 0 && user.index < count &&
        userNames_[static_cast<std::size_t>(user.index)] == user.text) {
        return user.index;
    }
    const palmdesktop::UsersByName found =
        palmdesktop::FindUsersByName(userNames_, user.text, palmdesktop::NameCase::kExact);
    if (found.indices.empty())
        return -1;
    view_.SelectUser(found.indices.front());
    return found.indices.front();
}

void FormModel::SetCaption(const std::string& caption) {
    caption_ = caption;
    view_.SetCaption(caption_);
}

void FormModel::SetAddEnabled(bool enabled) {
    addEnabled_ = enabled;
    view_.SetAddEnabled(enabled);
}

void FormModel::ShowWarning(const std::string& text) {
    services_.messages.Show(text, kApplicationTitle,
                            platform::mb::kIconWarning | platform::mb::kOk);
}

}  // namespace form
