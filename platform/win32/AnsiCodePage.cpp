#include "platform/AnsiCodePage.h"

#include "platform/win32/WinApi.h"

namespace platform {

unsigned AnsiCodePage() {
    return ::GetACP();
}

void UseAnsiCodePage(unsigned) {}

}  // namespace platform
