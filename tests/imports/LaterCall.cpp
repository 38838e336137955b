// A program that imports SetThreadErrorMode (Windows 7 and later) by name: the import check
// must refuse it.
#include <windows.h>

int main() {
    DWORD saved = 0;
    return ::SetThreadErrorMode(SEM_FAILCRITICALERRORS, &saved) ? 0 : 1;
}
