/*
 * Queues work on the application object for a later turn of its event loop, or runs it before
 * returning when no application object exists.
 */
#include "platform/qt/forms/QtFormEventPoster.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

void QtFormEventPoster::Post(std::function<void()> work)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        work();  // no loop to wait for
        return;
    }
    QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}
