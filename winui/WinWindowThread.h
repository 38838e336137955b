// The Windows window's thread for work done away from it (form/WindowThread.h): a posted task
// travels as a message to the window (kPostedTaskMessage, the task in its lParam), which runs
// it with RunPostedTask. A task the window can no longer take (the window gone) is dropped, and
// so are those still waiting when it goes (DropPostedTasks).
#pragma once

#include <functional>

#include "form/WindowThread.h"
#include "winui/WinApi.h"

namespace winui {

// The message that carries a posted task.
inline constexpr UINT kPostedTaskMessage = WM_APP + 1;

class WinWindowThread : public form::WindowThread {
public:
    // The window is told of the tasks; set before the first Post.
    void SetWindow(HWND window) { window_ = window; }

    void Post(std::function<void()> task) override;

private:
    HWND window_ = nullptr;
};

// Runs and frees the task of a kPostedTaskMessage.
void RunPostedTask(LPARAM task);
// Frees, without running them, the tasks still waiting for the window as it goes.
void DropPostedTasks(HWND window);

}  // namespace winui
