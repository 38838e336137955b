// <windows.h> for the program's Windows code. windows.h maps names such as DeleteFile,
// CopyFile and GetUserName to their ANSI functions by macro; the program has functions of
// those names of its own, so the macros are removed and the ANSI functions are called by their
// full names (DeleteFileA, CopyFileA, ...).
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef CopyFile
#undef DeleteFile
#undef GetUserName
#undef MessageBox
