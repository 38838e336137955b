/*
 * Loads the two folder icons once, owns them until destruction and draws either at the size asked
 * for.
 */
#include "winui/FolderPictures.h"

#include "winui/Resources.h"

namespace winui {

namespace {

constexpr int kPictureSize = 16;

HICON FolderIcon(HINSTANCE instance, int resource) {
    // Loaded without LR_SHARED, so the icon is the caller's to destroy.
    return static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(resource), IMAGE_ICON,
                                           kPictureSize, kPictureSize, 0));
}

}  // namespace

FolderPictures::FolderPictures(HINSTANCE instance)
    : closed_(FolderIcon(instance, kClosedFolderResource)),
      open_(FolderIcon(instance, kOpenFolderResource)) {}

FolderPictures::~FolderPictures() {
    if (closed_ != nullptr)
        ::DestroyIcon(closed_);
    if (open_ != nullptr)
        ::DestroyIcon(open_);
}

void FolderPictures::Draw(HDC dc, int left, int top, int size, bool open) const {
    // DrawIconEx stretches the 16-pixel icon to `size`, for example to 24 at 144 DPI.
    HICON icon = open ? open_ : closed_;
    if (icon != nullptr)
        ::DrawIconEx(dc, left, top, icon, size, size, 0, nullptr, DI_NORMAL);
}

}  // namespace winui
