// <windows.h> for the window's code: the wide ("W") functions throughout. The 32-bit build asks
// the headers for Windows XP's API, the 64-bit one for the toolchain's default; functions of
// later Windows versions are looked up at run time (Dpi.h).
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// Sent from Windows 8.1 on when the window moves to a monitor of another DPI; the headers of
// the XP build do not declare it, and earlier systems never send it.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
