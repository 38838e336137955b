// The registry calls of Windows Vista and later with which the Windows tests set up, check and
// remove Palm Desktop's keys. The 32-bit build's headers are asked for Windows XP's API and
// leave them out; its tests run under Wine, which has them, so they are declared here for it.
// The programs themselves never call them (their import tables are checked).
#pragma once

#include "platform/win32/WinApi.h"

#if _WIN32_WINNT < 0x0600
extern "C" {
WINADVAPI LONG WINAPI RegDeleteTreeA(HKEY key, LPCSTR subKey);
WINADVAPI LONG WINAPI RegDeleteTreeW(HKEY key, LPCWSTR subKey);
WINADVAPI LONG WINAPI RegDeleteKeyValueA(HKEY key, LPCSTR subKey, LPCSTR valueName);
WINADVAPI LONG WINAPI RegSetKeyValueA(HKEY key, LPCSTR subKey, LPCSTR valueName, DWORD type,
                                      LPCVOID data, DWORD size);
}
#endif
