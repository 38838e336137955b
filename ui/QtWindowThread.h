// The Qt window's thread for work done away from it (form/WindowThread.h): a posted task is a
// queued call on the window, run by its event loop. A task posted after the window has gone
// is dropped, as Qt drops a queued call whose receiver is deleted.
#pragma once

#include <QObject>
#include <functional>

#include "form/WindowThread.h"

namespace ui {

class QtWindowThread : public form::WindowThread {
public:
    // `receiver` lives on the window's thread.
    explicit QtWindowThread(QObject& receiver) : receiver_(receiver) {}

    void Post(std::function<void()> task) override;

private:
    QObject& receiver_;
};

}  // namespace ui
