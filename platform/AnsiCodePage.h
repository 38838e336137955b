// The ANSI code page of Palm Desktop's machine. Palm Desktop is an ANSI program: users.dat,
// its registry values and the folder names its calls see are single bytes in the system's ANSI
// code page, which is Windows-1252 only on a Western Windows (1250 in Poland, 1251 for
// Cyrillic, 1253 in Greece, 932 in Japan, where most characters take two bytes). On Windows it
// is the system's own (CP_ACP). Under Wine it is the prefix's: Wine sets it from the locale the
// prefix was made in and records it as the value ACP of
// System\CurrentControlSet\Control\Nls\CodePage in the prefix's system.reg.
#pragma once

namespace platform {

inline constexpr unsigned kWesternCodePage = 1252;

// The code page AnsiToUtf16 and Utf16ToAnsi (TextEncoding.h) use: the system's on Windows;
// elsewhere the one UseAnsiCodePage set, Windows-1252 until then.
unsigned AnsiCodePage();

// Elsewhere than Windows: the code page of the Wine prefix the program works on, set by the
// host services when they open it (HostServices.h), for the whole run. Ignored on Windows.
void UseAnsiCodePage(unsigned codePage);

}  // namespace platform
