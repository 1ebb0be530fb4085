// The application's windows as a whole (SystemInfo.h): whether it is the
// active one, and making it so, through Qt Gui. It stands apart from the
// rest of the system information, which a program without Qt Gui links
// (CMakeLists.txt compiles it on its own).
#include "system/SystemInfo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

bool ApplicationIsActive()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return application != nullptr && application->applicationState() == Qt::ApplicationActive;
}

void ActivateApplication()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    QWindow* focus = QGuiApplication::focusWindow();
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible())
            window->raise();
        if (focus == nullptr && window->isVisible())
            focus = window;
    }
    if (focus != nullptr)
        focus->requestActivate();
}
