#include "platform/qt/host/QtShownWindowsDrawn.h"

#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <utility>

namespace {

// How long a task waits at the most for a window the system does not expose
// (one left minimised, or on a display that never answers).
constexpr int kLongestWaitMs = 500;

bool IsShownUserWindow(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && widget->isVisible() &&
           (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool);
}

// Waits for the exposures of the windows shown, then hands the task back to
// be run one event later; it goes with its task, or with its context.
class ShownWindowsWait final : public QObject {
public:
    ShownWindowsWait(QObject* context, std::function<void()> task) : QObject(context), mTask(std::move(task))
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(kLongestWaitMs, this, [this] { Release(true); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window is exposed before its expose event is delivered, and
        // drawn while it is.
        if (event->type() == QEvent::Expose && watched->isWindowType() && QtShownWindowsDrawn())
            Release(false);
        return QObject::eventFilter(watched, event);
    }

private:
    // Once the windows are exposed the task is looked at again one event
    // later (a window may have come meanwhile); once the wait is over it
    // runs then whatever is left undrawn.
    void Release(bool waitedLongest)
    {
        if (!mTask)
            return;
        qApp->removeEventFilter(this);
        std::function<void()> task = std::exchange(mTask, nullptr);
        if (waitedLongest)
            QMetaObject::invokeMethod(parent(), std::move(task), Qt::QueuedConnection);
        else
            QtRunOnceShownWindowsDrawn(parent(), std::move(task));
        deleteLater();
    }

    std::function<void()> mTask;
};

}  // namespace

bool QtShownWindowsDrawn()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!IsShownUserWindow(widget))
            continue;
        const QWindow* window = widget->windowHandle();
        if (window == nullptr || !window->isExposed())
            return false;
    }
    return true;
}

void QtRunOnceShownWindowsDrawn(QObject* context, std::function<void()> task)
{
    if (context == nullptr)
        return;
    QMetaObject::invokeMethod(
        context,
        [context, task = std::move(task)]() mutable {
            if (QtShownWindowsDrawn())
                task();
            else
                new ShownWindowsWait(context, std::move(task));
        },
        Qt::QueuedConnection);
}
