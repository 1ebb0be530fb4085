#include "platform/qt/dialogs/QtFrontWindow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

QPointer<QWidget> gMainWindow;

bool StaysOnTop(const QWidget& window)
{
    return (window.windowFlags() & Qt::WindowStaysOnTopHint) != 0;
}

}  // namespace

QWidget* QtFrontWindow()
{
    for (QWidget* candidate : {QApplication::activeModalWidget(), QApplication::activeWindow(), gMainWindow.data()})
        if (candidate != nullptr && candidate->isVisible())
            return candidate->window();
    return nullptr;
}

void QtStackAbove(QWidget& window, QWidget* front)
{
    if (front == nullptr || front == &window)
        return;
    if (StaysOnTop(*front) && !StaysOnTop(window))
        window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    front->winId();
    window.winId();
    if (QWindow* handle = window.windowHandle())
        handle->setTransientParent(front->windowHandle());
}

void QtNoteMainWindow(QWidget* window)
{
    gMainWindow = window;
}
