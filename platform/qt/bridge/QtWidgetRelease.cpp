/*
 * Takes a widget off the screen at once but leaves its destruction to Qt's event loop.
 */
#include "platform/qt/bridge/QtWidgetRelease.h"

void QtReleaseWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
}
