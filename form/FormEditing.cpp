// The form model's editor: Edit mode, the tool row, New, Save and Save as, and the questions
// before unsaved changes would be lost (FormModel.h).
#include <string>
#include <string_view>

#include "form/FormModel.h"
#include "logo/LogoFormats.h"
#include "platform/RunError.h"

namespace form {

namespace {

// The name a new logo goes under until it is saved: its database's name on the handheld.
constexpr const char* kNewLogoName = "untitled.ngg";
constexpr const char* kSaveTitle = "Save the logo as";
// "Save the changes to telia.ngg?"
constexpr const char* kSaveChangesText = "Save the changes to ";
constexpr const char* kQuestionMark = "?";
constexpr const char* kNetworkQuestion =
    "An operator logo carries its network. Its MCC and MNC, such as 244-91:";
constexpr const char* kProposedNetwork = "244-91";
// "244-910 is no network: MCC-MNC, such as 244-91, MCC up to 999, MNC up to 255."
constexpr const char* kNotANetwork =
    " is no network: MCC-MNC, such as 244-91, MCC up to 999, MNC up to 255.";
constexpr const char* kCannotAskNetwork =
    "An operator logo file needs its network, and this logo has none: save it in another "
    "format.";

constexpr unsigned kLargestMcc = 999;
constexpr unsigned kLargestMnc = 255;  // the database keeps the MNC in one byte

// A decimal number of one to three digits.
std::optional<unsigned> SmallDecimal(std::string_view text) {
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

// "244-91", with blanks around the parts allowed; nothing for anything else or for codes an
// operator logo cannot carry.
std::optional<network::NetworkCode> ParseNetwork(std::string_view text) {
    const auto trim = [](std::string_view part) {
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        return part;
    };
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const std::optional<unsigned> mcc = SmallDecimal(trim(text.substr(0, dash)));
    const std::optional<unsigned> mnc = SmallDecimal(trim(text.substr(dash + 1)));
    if (!mcc || !mnc || *mcc > kLargestMcc || *mnc > kLargestMnc)
        return std::nullopt;
    return network::NetworkCode{*mcc, *mnc};
}

// The format a file of that name is written in, if its extension names one.
std::optional<logo::OutputFormat> FormatOfName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return std::nullopt;
    std::string extension = name.substr(dot + 1);
    for (char& c : extension)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const std::optional<logo::OutputEntry> entry = logo::OutputFormatNamed(extension);
    if (!entry)
        return std::nullopt;
    return entry->format;
}

// Whether a file of `format` carries an operator logo's network.
bool NeedsNetwork(logo::OutputFormat format) {
    for (const logo::OutputEntry& entry : logo::OutputFormats()) {
        if (entry.format == format)
            return entry.needsNetwork;
    }
    return false;
}

// "Group Graphic (*.ngg)": the reader's description of the kind the format's files are.
std::string TypeDescription(const logo::OutputEntry& entry) {
    const std::string extension = "." + std::string(entry.name);
    for (const logo::KindEntry& kind : logo::LogoKinds()) {
        if (kind.extension == extension && !kind.description.empty())
            return std::string(kind.description) + " (*" + extension + ")";
    }
    return "*" + extension;
}

}  // namespace

// A bitmap or picture was fitted to the logo (a
// larger or coloured one would be lost), and a Logo Manager file may hold more than the
// writer keeps, so those go through Save as.
std::optional<logo::OutputFormat> SaveFormatOf(logo::LogoKind kind) {
    switch (kind) {
        case logo::LogoKind::kGroupGraphic:
            return logo::OutputFormat::kGroupGraphic;
        case logo::LogoKind::kOperatorLogo:
            return logo::OutputFormat::kOperatorLogo;
        case logo::LogoKind::kOtaBitmap:
            return logo::OutputFormat::kOtaBitmap;
        case logo::LogoKind::kWapBitmap:
            return logo::OutputFormat::kWapBitmap;
        case logo::LogoKind::kDatabase:
            return logo::OutputFormat::kDatabase;
        default:
            return std::nullopt;
    }
}

EditorState FormModel::EditorShown() const {
    return EditorState{editing_,          editor_.Tool(),    loaded_.has_value(),
                       editor_.CanUndo(), editor_.CanRedo(), loaded_ && editor_.Changed()};
}

void FormModel::ShowEditorState() {
    view_.ShowEditor(EditorShown());
}

void FormModel::ShowEdited() {
    if (!loaded_)
        return;
    loaded_->picture = editor_.Committed();
    view_.ShowPicture(&editor_.Picture());
    ShowEditorState();
}

void FormModel::ButtonEditClick() {
    guard_.Run([this] {
        if (!editing_ && !loaded_) {
            StartNewLogo();
            return;
        }
        editing_ = !editing_;
        ShowEditorState();
    });
}

void FormModel::ToolClick(EditTool tool) {
    guard_.Run([this, tool] {
        editor_.SetTool(tool);
        ShowEdited();
        ShowEditorState();
    });
}

void FormModel::TextEditChange(const std::string& text) {
    guard_.Run([this, &text] { editor_.SetText(text); });
}

void FormModel::TextEditEnter() {
    guard_.Run([this] {
        if (loaded_ && editor_.CentreText())
            ShowEdited();
    });
}

void FormModel::EditPress(logo::Point at) {
    guard_.Run([this, at] {
        if (editing_ && loaded_ && editor_.Press(at))
            ShowEdited();
    });
}

void FormModel::EditDrag(logo::Point at) {
    guard_.Run([this, at] {
        if (editing_ && loaded_ && editor_.Drag(at))
            ShowEdited();
    });
}

void FormModel::EditRelease(logo::Point at) {
    guard_.Run([this, at] {
        if (!editing_ || !loaded_ || !editor_.Stroking())
            return;
        editor_.Release(at);
        ShowEdited();
    });
}

bool FormModel::EditKeyPress(const EditKey& key) {
    if (!editing_)
        return false;
    const std::optional<EditCommand> command = CommandForKey(key);
    if (!command)
        return false;
    Edit(*command);
    return true;
}

void FormModel::Edit(EditCommand command) {
    guard_.Run([this, command] {
        if (command == EditCommand::kSave) {
            if (loaded_)
                SaveOrAsk();
            return;
        }
        if (!loaded_)
            return;
        bool changed = false;
        switch (command) {
            case EditCommand::kUndo:
                changed = editor_.Undo();
                break;
            case EditCommand::kRedo:
                changed = editor_.Redo();
                break;
            case EditCommand::kInvert:
                changed = editor_.Invert();
                break;
            case EditCommand::kFlipLeftRight:
                changed = editor_.FlipLeftRight();
                break;
            case EditCommand::kFlipUpDown:
                changed = editor_.FlipUpDown();
                break;
            case EditCommand::kClear:
                changed = editor_.Clear();
                break;
            case EditCommand::kShiftLeft:
            case EditCommand::kWrapLeft:
                changed = editor_.Shift(-1, 0, command == EditCommand::kWrapLeft);
                break;
            case EditCommand::kShiftRight:
            case EditCommand::kWrapRight:
                changed = editor_.Shift(1, 0, command == EditCommand::kWrapRight);
                break;
            case EditCommand::kShiftUp:
            case EditCommand::kWrapUp:
                changed = editor_.Shift(0, -1, command == EditCommand::kWrapUp);
                break;
            case EditCommand::kShiftDown:
            case EditCommand::kWrapDown:
                changed = editor_.Shift(0, 1, command == EditCommand::kWrapDown);
                break;
            case EditCommand::kSave:
                break;
        }
        // A command that changed nothing still ends a stroke the mouse left unfinished.
        (void)changed;
        ShowEdited();
    });
}

void FormModel::ButtonNewClick() {
    guard_.Run([this] {
        if (MayDropChanges())
            StartNewLogo();
    });
}

void FormModel::StartNewLogo() {
    ++readNumber_;  // a file still being read is not shown when it comes
    reading_ = false;
    loaded_ = logo::Logo{};
    loadedName_ = kNewLogoName;
    loadedPath_.clear();
    saveFormat_.reset();
    editor_.Load(loaded_->picture);
    editing_ = true;
    SetCaption(captionPrefix_ + loadedName_);
    view_.ShowOutcome({}, {});
    view_.ShowNetwork({}, {});
    view_.ShowPicture(&loaded_->picture);
    SetAddEnabled(true);
    ShowEditorState();
}

void FormModel::ButtonSaveAsClick() {
    guard_.Run([this] {
        if (loaded_)
            SaveAs();
    });
}

void FormModel::Save() {
    guard_.Run([this] {
        if (loaded_)
            SaveOrAsk();
    });
}

bool FormModel::FormCloseQuery() {
    bool close = false;
    guard_.Run([this, &close] { close = MayDropChanges(); });
    return close;
}

bool FormModel::MayDropChanges() {
    if (!loaded_ || !editor_.Changed())
        return true;
    const platform::Answer answer =
        services_.messages.Ask(kSaveChangesText + loadedName_ + kQuestionMark, kApplicationTitle,
                               platform::mb::kIconQuestion);
    switch (answer) {
        case platform::Answer::kYes:
            return SaveOrAsk();
        case platform::Answer::kNo:
            return true;
        case platform::Answer::kCancel:
            return false;
    }
    return false;
}

bool FormModel::SaveOrAsk() {
    if (loadedPath_.empty() || !saveFormat_)
        return SaveAs();
    return WriteTo(loadedPath_, *saveFormat_);
}

bool FormModel::SaveAs() {
    if (services_.saveDialog == nullptr)
        return false;
    platform::SaveFileQuestion question;
    question.title = kSaveTitle;
    const platform::PathSyntax& syntax = services_.files.Syntax();
    question.folder = loadedPath_.empty()
                          ? browser_.Directory()
                          : syntax.SplitTyped(browser_.Directory(), loadedPath_).directory;
    // The type offered first: the logo's own format where it has one, else a group graphic
    // (an operator logo where the logo has a network).
    const logo::OutputFormat first =
        saveFormat_ ? *saveFormat_
        : loaded_->HasNetwork()
            ? logo::OutputFormat::kOperatorLogo
            : SaveFormatOf(loaded_->kind).value_or(logo::OutputFormat::kGroupGraphic);
    int index = 0;
    for (const logo::OutputEntry& entry : logo::OutputFormats()) {
        if (entry.format == first)
            question.type = index;
        question.types.push_back({TypeDescription(entry), std::string(entry.name)});
        ++index;
    }
    question.fileName = logo::OutputFileName(first, loadedName_);
    const std::optional<platform::SaveFileAnswer> answer =
        services_.saveDialog->AskSaveName(question);
    if (!answer || answer->path.empty())
        return false;
    // The name's own extension says the format; a name without one of ours takes the chosen
    // type's.
    std::string path = answer->path;
    std::optional<logo::OutputFormat> format = FormatOfName(syntax.LastPart(path));
    if (!format) {
        const auto formats = logo::OutputFormats();
        const std::size_t type =
            answer->type >= 0 && static_cast<std::size_t>(answer->type) < formats.size()
                ? static_cast<std::size_t>(answer->type)
                : 0;
        format = formats[type].format;
        path += "." + std::string(formats[type].name);
    }
    return WriteTo(path, *format);
}

bool FormModel::WriteTo(const std::string& path, logo::OutputFormat format) {
    logo::Logo written = *loaded_;
    written.picture = editor_.Committed();
    if (NeedsNetwork(format) && !written.HasNetwork()) {
        if (!services_.askText) {
            ShowWarning(kCannotAskNetwork);
            return false;
        }
        const std::optional<std::string> typed =
            services_.askText(kNetworkQuestion, kProposedNetwork);
        if (!typed)
            return false;
        const std::optional<network::NetworkCode> code = ParseNetwork(*typed);
        if (!code) {
            ShowWarning(*typed + kNotANetwork);
            return false;
        }
        // Given a network, the logo is an operator logo from here, as the command line's
        // --network makes it; a database's bytes as read are no longer what it is.
        written.database.reset();
        written.kind = logo::LogoKind::kOperatorLogo;
        written.mcc = static_cast<std::uint16_t>(code->mcc);
        written.mnc = static_cast<std::uint16_t>(code->mnc);
    }
    const platform::PathSyntax& syntax = services_.files.Syntax();
    const std::string name = syntax.LastPart(path);
    logo::WriteLogoFile(path, format, written, name, services_.now(),
                        platform::AtomicFileWriter::Use::kKept);
    // A file saved in the folder the list shows is listed again, selected: a new file appears,
    // and the line of a file written over shows the picture it now holds, not the one kept.
    if (syntax.SameName(syntax.SplitTyped(browser_.Directory(), path).directory,
                        browser_.Directory()))
        browser_.ListAgain(name);
    *loaded_ = std::move(written);
    loadedPath_ = path;
    loadedName_ = name;
    saveFormat_ = format;
    editor_.MarkSaved();
    SetCaption(captionPrefix_ + loadedName_);
    ShowLoadedNetwork();
    ShowEditorState();
    return true;
}

}  // namespace form
