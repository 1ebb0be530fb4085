// Preloaded into the program by its offscreen test (LD_PRELOAD): once the
// first main window has been painted and the event loop is idle, it saves
// a grab of the window to the file named by ORV_GRAB_FILE,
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
        QPointer<QWidget> guarded(window);
        // A few turns of the loop: the window's panes are laid out and drawn.
        QTimer::singleShot(200, [guarded] { Grab(guarded); });
        return false;
    }

private:
    static void Grab(QWidget* window)
    {
        const char* path = std::getenv("ORV_GRAB_FILE");
        if (!window || !path)
            _exit(2);
        const QImage image = window->grab().toImage();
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
    qApp->installEventFilter(new MainWindowGrabber);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallMainWindowGrabber)
