// <windows.h> for the window's code: the wide ("W") functions throughout, for Windows 7 and
// later. Functions of later Windows versions are looked up at run time (DpiScaling.h).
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
