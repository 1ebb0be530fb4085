// Preloaded into a Qt program by the start-up benchmark (LD_PRELOAD): at
// the first paint of a widget it notes the monotonic clock, then, once the
// event loop has drawn that window and is idle, the resident memory, writes
// both to the file named by ORV_FIRST_PAINT_FILE and ends the process.
//
// Line written: "<paint ns> <resident kB> <peak resident kB> <window class> <title>".
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long StatusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

class FirstPaintFilter : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (mPainted || event->type() != QEvent::Paint || !object->isWidgetType())
            return false;
        mPainted = true;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long paint = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
        QWidget* window = static_cast<QWidget*>(object)->window();
        const std::string kind = window->metaObject()->className();
        const std::string title = window->windowTitle().toStdString();
        QTimer::singleShot(0, [paint, kind, title] {
            if (const char* path = std::getenv("ORV_FIRST_PAINT_FILE")) {
                if (FILE* out = std::fopen(path, "w")) {
                    std::fprintf(out, "%lld %ld %ld %s %s\n", paint, StatusKilobytes("VmRSS"),
                                 StatusKilobytes("VmHWM"), kind.c_str(), title.c_str());
                    std::fclose(out);
                }
            }
            _exit(0);
        });
        return false;
    }

private:
    bool mPainted = false;
};

void InstallFirstPaintFilter()
{
    qApp->installEventFilter(new FirstPaintFilter);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintFilter)
