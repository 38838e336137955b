// Resource IDs shared by the resource script and the code. Plain defines: windres reads this
// file too.
#pragma once

#define BRIVELINK_ICON_RESOURCE 1
#define BRIVELINK_CLOSED_FOLDER_RESOURCE 2
#define BRIVELINK_OPEN_FOLDER_RESOURCE 3

#ifdef __cplusplus
namespace winui {
inline constexpr int kIconResource = BRIVELINK_ICON_RESOURCE;
inline constexpr int kClosedFolderResource = BRIVELINK_CLOSED_FOLDER_RESOURCE;
inline constexpr int kOpenFolderResource = BRIVELINK_OPEN_FOLDER_RESOURCE;
}  // namespace winui
#endif
