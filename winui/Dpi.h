// Dots per inch of a window, for scaling the designed 96-DPI layout. GetDpiForWindow and
// AdjustWindowRectExForDpi exist from Windows 10 1607 on; older systems (and a process that is
// not DPI aware) use the screen's DPI.
#pragma once

#include "winui/WinApi.h"

namespace winui {

int WindowDpi(HWND window);

// A designed length at 96 DPI, at `dpi`.
inline int Scale(int length, int dpi) {
    return ::MulDiv(length, dpi, 96);
}

// The window rectangle for a client rectangle, at `dpi`.
RECT WindowRectForClient(RECT client, DWORD style, DWORD exStyle, int dpi);

}  // namespace winui
