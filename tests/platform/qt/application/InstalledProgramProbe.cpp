// Preloaded into an installed program by scripts/check-install
// (LD_PRELOAD): when the first web view of the program has loaded its first
// page, it writes what the desktop sees of the program and that page to the
// file named by ORV_PROBE_FILE, one "key=value" a line, and ends the
// process:
//
//   loaded    1 when the page loaded, 0 when it did not
//   page      the local file of the page
//   title     the title of the page's window
//   desktop   the desktop file name the program gave Qt
//   icon      "same" when the window's icon is the image ORV_PROBE_ICON
//             names, "different" otherwise
#include "tests/platform/qt/application/InstalledProgramProbe.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

bool InstalledProgramProbe::eventFilter(QObject* object, QEvent* event)
{
    // Only events that a whole widget receives: an object being
    // destroyed gets events too, and is no web view any more.
    const QEvent::Type type = event->type();
    const bool whole =
        type == QEvent::ParentChange || type == QEvent::Polish || type == QEvent::Show || type == QEvent::Resize;
    if (whole && object->isWidgetType() && !mWatched.contains(object) && object->inherits("QWebEngineView")) {
        mWatched.insert(object);
        connect(object, SIGNAL(loadFinished(bool)), this, SLOT(Loaded(bool)));
    }
    return QObject::eventFilter(object, event);
}

void InstalledProgramProbe::Loaded(bool ok)
{
    const QWidget* view = qobject_cast<QWidget*>(sender());
    const char* path = std::getenv("ORV_PROBE_FILE");
    if (!view || !path)
        _exit(2);
    const QWidget* window = view->window();
    const QImage expected(QString::fromLocal8Bit(std::getenv("ORV_PROBE_ICON") ? std::getenv("ORV_PROBE_ICON") : ""));
    const QImage shown = window->windowIcon().pixmap(expected.size()).toImage();
    const bool sameIcon = !expected.isNull() && shown.convertToFormat(QImage::Format_ARGB32) ==
                                                    expected.convertToFormat(QImage::Format_ARGB32);
    std::ofstream out(path);
    out << "loaded=" << (ok ? 1 : 0) << '\n'
        << "page=" << view->property("url").toUrl().toLocalFile().toStdString() << '\n'
        << "title=" << window->windowTitle().toStdString() << '\n'
        << "desktop=" << QGuiApplication::desktopFileName().toStdString() << '\n'
        << "icon=" << (sameIcon ? "same" : "different") << '\n';
    out.close();
    _exit(out ? 0 : 3);
}

namespace {

void InstallProbe()
{
    // The web engine's helper processes start from the program's
    // environment and have no web views: they are not to load the probe,
    // whose sanitizer runtime may be the program's own.
    unsetenv("LD_PRELOAD");
    // Only the program's widget application has web views.
    QCoreApplication* application = QCoreApplication::instance();
    if (qobject_cast<QApplication*>(application))
        application->installEventFilter(new InstalledProgramProbe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
