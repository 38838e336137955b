// Brivelink's start: the application title, the main window in the working directory (with the
// logo file named on the command line, if any), and the message loop until the window is
// closed. Palm Desktop's settings and folders are the host's (platform/HostServices.h): on
// Windows the registry and Windows paths, elsewhere those of the Wine prefix in which it runs
// ($WINEPREFIX, or ~/.wine). On Linux J-Pilot's install queue is offered too when J-Pilot's
// folder exists (palmdesktop/JPilotQueue.h).
#include <QApplication>
#include <chrono>
#include <memory>

#include "palmdesktop/AutoInst.h"
#include "palmdesktop/JPilotQueue.h"
#include "platform/HostServices.h"
#include "platform/RemovalOnSignal.h"
#include "ui/Application.h"
#include "ui/ImageWin.h"
#include "ui/QtMessageBoxService.h"
#include "ui/QtSaveFileDialog.h"
#include "ui/QtTextQuestion.h"

int main(int argc, char* argv[]) {
    platform::SetUpProcessSignals();
    QApplication application(argc, argv);
    ui::SetUpApplication(application);

    ui::QtMessageBoxService messages;
    ui::QtSaveFileDialog saveDialog;
    const std::unique_ptr<platform::SettingsStore> settings = platform::MakeHostSettingsStore();
    const std::unique_ptr<platform::FileServices> files = platform::MakeHostFileServices();
    const std::unique_ptr<platform::FileBrowser> browser = platform::MakeHostFileBrowser();

    ui::TImageForm form(ui::WindowServices{
        form::FormServices{messages,
                           *browser,
                           [&] {
                               return std::make_unique<palmdesktop::TUserData>(
                                   palmdesktop::DesktopServices{*settings, *files, messages});
                           },
                           [] { return std::chrono::system_clock::now(); },
                           network::SystemNetworkNames(),
                           [] { return palmdesktop::FindJPilotQueue(); },
                           [&] { return palmdesktop::TUserData::Installed(*settings); },
                           nullptr,
                           {},
                           &saveDialog,
                           ui::AskTextLine},
        [] { QApplication::beep(); }});
    form.show();
    // "brivelink logo.nol", as a file manager starts it: the logo opens as a drop of it would.
    if (const std::string file = ui::CommandLineFile(QApplication::arguments()); !file.empty()) {
        form.OpenFile(file);
    }
    return application.exec();
}
