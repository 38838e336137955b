#include "winui/WinWindowThread.h"

#include <memory>
#include <utility>

namespace winui {

void WinWindowThread::Post(std::function<void()> task) {
    auto posted = std::make_unique<std::function<void()>>(std::move(task));
    if (::PostMessageW(window_, kPostedTaskMessage, 0, reinterpret_cast<LPARAM>(posted.get())))
        posted.release();  // the window's message now owns it
}

void RunPostedTask(LPARAM task) {
    const std::unique_ptr<std::function<void()>> posted(
        reinterpret_cast<std::function<void()>*>(task));
    (*posted)();
}

void DropPostedTasks(HWND window) {
    MSG message;
    while (::PeekMessageW(&message, window, kPostedTaskMessage, kPostedTaskMessage, PM_REMOVE))
        delete reinterpret_cast<std::function<void()>*>(message.lParam);
}

}  // namespace winui
