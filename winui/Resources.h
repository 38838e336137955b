// Resource IDs shared by the resource script and the code. Plain defines: windres reads this
// file too.
#pragma once

#define BRIVELINK_ICON_RESOURCE 1

#ifdef __cplusplus
namespace winui {
inline constexpr int kIconResource = BRIVELINK_ICON_RESOURCE;
}
#endif
