#include "winui/FolderPictures.h"

#include <shellapi.h>

namespace winui {

namespace {

// The shell's closed and open folder icons, by their index in shell32.dll.
constexpr int kClosedFolderIcon = 3;
constexpr int kOpenFolderIcon = 4;

HICON SmallShellIcon(int index) {
    HICON icon = nullptr;
    if (::ExtractIconExW(L"shell32.dll", index, nullptr, &icon, 1) == 0)
        return nullptr;
    return icon;
}

}  // namespace

FolderPictures::FolderPictures()
    : closed_(SmallShellIcon(kClosedFolderIcon)), open_(SmallShellIcon(kOpenFolderIcon)) {}

FolderPictures::~FolderPictures() {
    if (closed_ != nullptr)
        ::DestroyIcon(closed_);
    if (open_ != nullptr)
        ::DestroyIcon(open_);
}

void FolderPictures::Draw(HDC dc, int left, int top, int size, bool open) const {
    HICON icon = open ? open_ : closed_;
    if (icon != nullptr)
        ::DrawIconEx(dc, left, top, icon, size, size, 0, nullptr, DI_NORMAL);
}

}  // namespace winui
