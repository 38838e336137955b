/*
 * Runs a handler and turns a std::exception from it into an error box, titled with the application
 * name as set at that moment; any other exception type meets noexcept and ends the program.
 */
#include "ui/EventGuard.h"

#include <QCoreApplication>
#include <exception>

#include "platform/RunError.h"

namespace ui {

void EventGuard::Run(const std::function<void()>& handler) const noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        const std::string title = QCoreApplication::applicationName().toStdString();
        messages_.Show(platform::ErrorBoxText(error.what()), title,
                       platform::mb::kIconError | platform::mb::kOk);
    }
}

}  // namespace ui
