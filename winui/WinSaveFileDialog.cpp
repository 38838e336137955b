#include "winui/WinSaveFileDialog.h"

#include <commdlg.h>

#include <string>
#include <vector>

#include "winui/WideText.h"

namespace winui {

namespace {

// The longest name the dialog can hand back: the system's longest path (the \\?\ form's
// 32767 characters) and its terminator. The buffer is made at that size, as the dialog needs
// it before it knows the name.
constexpr std::size_t kLongestName = 32768;

}  // namespace

std::optional<platform::SaveFileAnswer> WinSaveFileDialog::AskSaveName(
    const platform::SaveFileQuestion& question) {
    // The filter: pairs of a description and a pattern, each ended by a zero, the list by one
    // more.
    std::wstring filter;
    for (const platform::SaveFileType& type : question.types) {
        filter += Widen(type.description);
        filter += L'\0';
        filter += L"*." + Widen(type.extension);
        filter += L'\0';
    }
    filter += L'\0';
    const bool known =
        question.type >= 0 && question.type < static_cast<int>(question.types.size());
    const std::wstring extension =
        known ? Widen(question.types[static_cast<std::size_t>(question.type)].extension) : L"";
    const std::wstring folder = Widen(question.folder);
    const std::wstring title = Widen(question.title);

    std::vector<wchar_t> name(kLongestName, L'\0');
    const std::wstring proposed = Widen(question.fileName);
    if (proposed.size() < name.size())
        proposed.copy(name.data(), proposed.size());

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner_ != nullptr && ::IsWindow(owner_) ? owner_ : nullptr;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = known ? static_cast<DWORD>(question.type + 1) : 1;  // from 1
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.Flags =
        OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!::GetSaveFileNameW(&dialog))
        return std::nullopt;  // cancelled, or the dialog failed: nothing is saved either way
    return platform::SaveFileAnswer{Narrow(name.data()), static_cast<int>(dialog.nFilterIndex) - 1};
}

}  // namespace winui
