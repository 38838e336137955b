// A function that later Windows versions export and Windows XP lacks, looked up at run time in
// a system DLL the program has loaded already (kernel32.dll, user32.dll, ...): calling it by
// name would put it into the import table, and XP's loader refuses a program that imports a
// function its DLLs lack. nullptr where the running system lacks it; the caller then does what
// XP would.
#pragma once

#include "platform/win32/WinApi.h"

namespace platform {

template <typename Function>
Function SystemFunction(const wchar_t* dll, const char* name) {
    HMODULE module = ::GetModuleHandleW(dll);
    if (module == nullptr)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace platform
