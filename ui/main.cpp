// Brivelink's start: the application title, the main window in the working directory, and
// the message loop until the window is closed. Palm Desktop runs under Wine here, so its
// settings and folders are those of the Wine prefix ($WINEPREFIX, or ~/.wine).
#include <QApplication>
#include <chrono>
#include <memory>

#include "palmdesktop/AutoInst.h"
#include "platform/WineFiles.h"
#include "platform/WinePrefix.h"
#include "platform/WineRegistry.h"
#include "ui/Application.h"
#include "ui/ImageWin.h"
#include "ui/MountedDrives.h"
#include "ui/QtMessageBoxService.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ui::SetUpApplication(application);

    ui::QtMessageBoxService messages;
    const std::unique_ptr<platform::WineRegistry> settings =
        platform::WineRegistry::FromEnvironment();
    platform::WineFiles files(platform::WinePrefixFromEnvironment());

    ui::TImageForm form(
        ui::FormServices{messages,
                         [&] {
                             return std::make_unique<palmdesktop::TUserData>(
                                 palmdesktop::DesktopServices{*settings, files, messages});
                         },
                         [] { return std::chrono::system_clock::now(); },
                         [] { QApplication::beep(); }, ui::MountedDrives()});
    form.show();
    return application.exec();
}
