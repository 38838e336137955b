// brivelink.exe: sets up the common controls, makes the main window and runs the message loop
// until the window is closed.
#include "winui/WinApi.h"

#include <commctrl.h>

#include "winui/MainWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);

    winui::MainWindow window(instance);
    window.SetQuitOnClose(true);
    window.Show(showCommand);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.Handle() != nullptr && window.IsNavigation(message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
