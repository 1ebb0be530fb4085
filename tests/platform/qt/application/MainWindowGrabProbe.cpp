// Preloaded into the program by its offscreen test (LD_PRELOAD): once the
// first main window has been painted and two grabs of it a moment apart
// look alike (its panes laid out and drawn, even on a loaded machine), it
// saves the grab to the file named by ORV_GRAB_FILE,
// writes "<width> <height> <title>" beside it (ORV_GRAB_FILE.txt) and ends
// the process.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

namespace {

class MainWindowGrabber : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (mSeen || event->type() != QEvent::Paint || !object->isWidgetType())
            return false;
        QWidget* window = static_cast<QWidget*>(object)->window();
        if (!window->windowTitle().startsWith(QStringLiteral("Orvalis Mirolda")))
            return false;
        mSeen = true;
        GrabWhenSettled(QPointer<QWidget>(window), QImage(), 0);
        return false;
    }

private:
    // Grabs the window every 200 ms until a grab equals the one before it,
    // or until a minute has gone, then saves the last one.
    static void GrabWhenSettled(QPointer<QWidget> window, QImage previous, int tries)
    {
        QTimer::singleShot(200, [window, previous, tries] {
            if (!window)
                _exit(2);
            QImage image = window->grab().toImage();
            if (image != previous && tries < 300)
                GrabWhenSettled(window, std::move(image), tries + 1);
            else
                Save(window, image);
        });
    }

    static void Save(QWidget* window, const QImage& image)
    {
        const char* path = std::getenv("ORV_GRAB_FILE");
        if (!path)
            _exit(2);
        if (!image.save(QString::fromLocal8Bit(path), "PNG"))
            _exit(3);
        std::ofstream(std::string(path) + ".txt")
            << image.width() << ' ' << image.height() << ' ' << window->windowTitle().toStdString() << '\n';
        _exit(0);
    }

    bool mSeen = false;
};

void InstallMainWindowGrabber()
{
    // The program's helper processes start from its environment and have no
    // windows: they are not to load the probe, whose sanitizer runtime may
    // be the program's own.
    unsetenv("LD_PRELOAD");
    // Only a widget application has windows to grab.
    QCoreApplication* application = QCoreApplication::instance();
    if (qobject_cast<QApplication*>(application))
        application->installEventFilter(new MainWindowGrabber);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallMainWindowGrabber)
