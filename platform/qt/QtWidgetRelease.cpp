#include "platform/qt/QtWidgetRelease.h"

void QtReleaseWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
}
