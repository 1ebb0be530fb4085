// The application's windows as a whole (SystemInfo.h): whether it is the
// active one, and making it so, through Qt Gui while a GUI application runs
// (system/QtGuiBinding.h). A window is asked whether it is visible through
// its property and raised and activated through its slots, which its
// meta-object reaches.
#include "system/SystemInfo.h"

#include "system/QtGuiBinding.h"

#include <QMetaObject>
#include <QVariant>
#include <QWindow>

bool ApplicationIsActive()
{
    const QtGuiFunctions* gui = RunningQtGui();
    return gui != nullptr && gui->applicationState() == Qt::ApplicationActive;
}

void ActivateApplication()
{
    const QtGuiFunctions* gui = RunningQtGui();
    if (gui == nullptr)
        return;
    QWindow* focus = gui->focusWindow();
    for (QWindow* window : gui->topLevelWindows()) {
        const bool visible = window->property("visible").toBool();
        if (visible)
            QMetaObject::invokeMethod(window, "raise");
        if (focus == nullptr && visible)
            focus = window;
    }
    if (focus != nullptr)
        QMetaObject::invokeMethod(focus, "requestActivate");
}
