#include "platform/qt/dialogs/QtFrontWindow.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

QPointer<QWidget> gMainWindow;
std::function<QWidget*()> gNewestWindowAwaitingFocus;

const char* const kTransientWatchName = "orv-transient-when-shown";

bool StaysOnTop(const QWidget& window)
{
    return (window.windowFlags() & Qt::WindowStaysOnTopHint) != 0;
}

void MakeTransient(QWidget& window, QWidget& front)
{
    QWindow* handle = window.windowHandle();
    QWindow* parent = front.windowHandle();
    if (handle != nullptr && parent != nullptr && handle != parent)
        handle->setTransientParent(parent);
}

// Makes the window transient for `front` as it is shown: its show event
// comes once Qt made its window and before the window is mapped. Making
// the native window earlier (winId() before show) fixes its surface before
// the backing store chose how it flushes, and the window manager's picture
// of the windows under it stops being redrawn.
class TransientWhenShown final : public QObject {
public:
    TransientWhenShown(QWidget& window, QWidget& front) : QObject(&window), mFront(&front)
    {
        setObjectName(QString::fromLatin1(kTransientWatchName));
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent() && mFront)
            MakeTransient(*static_cast<QWidget*>(watched), *mFront);
        return false;
    }

private:
    QPointer<QWidget> mFront;
};

}  // namespace

QWidget* QtFrontWindow()
{
    QWidget* newest = gNewestWindowAwaitingFocus ? gNewestWindowAwaitingFocus() : nullptr;
    for (QWidget* candidate :
         {QApplication::activeModalWidget(), newest, QApplication::activeWindow(), gMainWindow.data()})
        if (candidate != nullptr && candidate->isVisible())
            return candidate->window();
    return nullptr;
}

void QtSetNewestWindowAwaitingFocus(std::function<QWidget*()> newest)
{
    gNewestWindowAwaitingFocus = std::move(newest);
}

void QtStackAbove(QWidget& window, QWidget* front)
{
    if (front == nullptr || front == &window)
        return;
    if (StaysOnTop(*front) && !StaysOnTop(window))
        window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // A window already shown once keeps its native window: set at once;
    // else at each showing, which a hidden window's next show repeats.
    for (QObject* held :
         window.findChildren<QObject*>(QString::fromLatin1(kTransientWatchName), Qt::FindDirectChildrenOnly))
        delete held;
    if (window.windowHandle() != nullptr)
        MakeTransient(window, *front);
    new TransientWhenShown(window, *front);
}

void QtNoteMainWindow(QWidget* window)
{
    gMainWindow = window;
}
