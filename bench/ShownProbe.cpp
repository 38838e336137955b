// A Qt plugin that tells a waiting process when a program's main window is on screen, so that
// start-up can be timed on the unmodified program. Qt loads it at application start when
// QT_QPA_GENERIC_PLUGINS names it; it writes one byte to the descriptor in
// BRIVELINK_SHOWN_FD once the first top-level window (not a dialog) has been exposed and the
// event that exposed it, its first painting included, has been handled. With
// BRIVELINK_SHOWN_QUIT set it then ends the program, so that a profiler such as
// valgrind --tool=callgrind can count the instructions of the start-up alone.
#include <unistd.h>
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

namespace {

class ShownProbe : public QObject {
public:
    ShownProbe() {
        if (const char* fd = std::getenv("BRIVELINK_SHOWN_FD"))
            fd_ = std::atoi(fd);
        quit_ = std::getenv("BRIVELINK_SHOWN_QUIT") != nullptr;
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* target, QEvent* event) override {
        if (reported_ || event->type() != QEvent::Expose)
            return false;
        auto* window = qobject_cast<QWindow*>(target);
        if (window == nullptr || !window->isExposed() || window->type() != Qt::Window)
            return false;
        reported_ = true;
        // Runs once the expose event, with the painting it causes, has been handled.
        QTimer::singleShot(0, this, [this] {
            if (fd_ >= 0) {
                [[maybe_unused]] ssize_t n = ::write(fd_, "S", 1);
                ::close(fd_);
                fd_ = -1;
            }
            if (quit_)
                QCoreApplication::quit();
        });
        return false;
    }

private:
    int fd_ = -1;
    bool quit_ = false;  // ends the program once shown, for a profiler that reports at exit
    bool reported_ = false;
};

}  // namespace

class ShownProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ShownProbe.json")
public:
    QObject* create(const QString&, const QString&) override { return new ShownProbe; }
};

#include "ShownProbe.moc"
