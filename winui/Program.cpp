// brivelink.exe: sets up the common controls, makes the main window on the host's services
// (the registry below HKEY_CURRENT_USER, the Windows file system) in the working directory,
// opens a logo file named on the command line as a dropped one, and runs the message loop
// until the window is closed.
#include "winui/WinApi.h"

#include <commctrl.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "palmdesktop/AutoInst.h"
#include "platform/HostServices.h"
#include "platform/ProgramArguments.h"
#include "winui/ImageForm.h"
#include "winui/WinMessageBoxService.h"
#include "winui/WinSaveFileDialog.h"
#include "winui/WinTextQuestion.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);

    // The lambdas handed to the form capture these objects by reference, so they are declared
    // before it: locals are destroyed in reverse order, and the form goes first.
    winui::WinMessageBoxService messages;
    winui::WinSaveFileDialog saveDialog;
    winui::WinTextQuestion textQuestion;
    const std::unique_ptr<platform::SettingsStore> settings = platform::MakeHostSettingsStore();
    const std::unique_ptr<platform::FileServices> files = platform::MakeHostFileServices();
    const std::unique_ptr<platform::FileBrowser> browser = platform::MakeHostFileBrowser();

    form::FormServices services{messages,
                                *browser,
                                [&] {
                                    return std::make_unique<palmdesktop::TUserData>(
                                        palmdesktop::DesktopServices{*settings, *files, messages});
                                },
                                [] { return std::chrono::system_clock::now(); },
                                network::SystemNetworkNames(),
                                {},
                                {},
                                nullptr,
                                {},
                                &saveDialog};
    // Has to be set before services is moved into the form below; a change made to this local
    // afterwards would not reach the form.
    services.askText = [&](const std::string& question, const std::string& proposed) {
        return textQuestion.Ask(form::kApplicationTitle, question, proposed);
    };
    winui::ImageForm form(instance, std::move(services), winui::DefaultBeep);
    form.SetQuitOnClose(true);
    form.Show(showCommand);
    // The form's window exists only now, so the owner is named here, before OpenFile and the
    // message loop can bring up a box.
    messages.SetOwner(form.Handle());
    saveDialog.SetOwner(form.Handle());
    textQuestion.SetOwner(form.Handle());

    // wWinMain receives no argc and argv to pass on, hence 0 and nullptr. Only the first argument
    // is opened.
    const std::vector<std::string> arguments = platform::ProgramArguments(0, nullptr);
    if (!arguments.empty())
        form.OpenFile(arguments.front());

    MSG message;
    // GetMessageW returns 0 for WM_QUIT but -1 for an error, so a plain truth test would take a
    // failure for a message and go on.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A navigation message has been handled by the time IsNavigation returns true; dispatching
        // it too would process the key twice.
        if (form.IsNavigation(message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    // The wParam of WM_QUIT is the exit code given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}
