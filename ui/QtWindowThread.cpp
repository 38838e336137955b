/*
 * Queues tasks for the window's event loop; Post never runs one itself.
 */
#include "ui/QtWindowThread.h"

#include <QMetaObject>
#include <utility>

namespace ui {

void QtWindowThread::Post(std::function<void()> task) {
    QMetaObject::invokeMethod(&receiver_, std::move(task), Qt::QueuedConnection);
}

}  // namespace ui
