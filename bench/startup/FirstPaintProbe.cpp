// Preloaded into a Qt program by the start-up benchmark (LD_PRELOAD): at
// the first paint of a widget it notes the monotonic clock, then, one event
// after every window shown by then has been drawn (the windows a program
// shows after its first frame included, and ahead of the work it leaves
// for later), the resident memory and whether the web engine is mapped yet.
// Without ORV_PROBE_HOME_PAGE it then writes the line and ends the process.
// With it, it goes on until the page
// of the first web view has loaded and its view painted again, notes the
// clock and, once idle, the memory again, with the proportional memory of
// the program and its helper processes (the web engine's), then writes the
// line and ends the process.
//
// Line written to the file named by ORV_FIRST_PAINT_FILE:
//   "<paint ns> <resident kB> <peak kB> <engine mapped 0|1> <page ns> <resident kB> <peak kB> <with helpers kB>
//    <windows drawn ns> <window class> <title>"
// the time of the windows drawn taken with the first memory reading, once
// every window shown by then has been drawn;
// the page's fields -1 when the page is not awaited; the page's time -2 when
// it failed to load.
// With ORV_PROBE_GRAB_DIR, the windows drawn by then are also saved there as
// they are on the screen ("<n> <window class>.png", in the order of their
// titles), so that two builds' first windows can be compared pixel for pixel.
#include "bench/startup/FirstPaintProbe.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

long long Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long FieldKilobytes(const std::string& file, const std::string& field)
{
    std::ifstream status(file);
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

bool EngineMapped()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libQt6WebEngineCore") != std::string::npos)
            return true;
    return false;
}

// The proportional memory of this process and of every process below it.
long TreeProportionalKilobytes()
{
    std::set<long> tree{static_cast<long>(::getpid())};
    bool grew = true;
    while (grew) {
        grew = false;
        DIR* proc = ::opendir("/proc");
        if (!proc)
            break;
        while (dirent* entry = ::readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            if (*end || pid <= 0 || tree.count(pid))
                continue;
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
            const std::size_t close = text.rfind(')');
            if (close == std::string::npos)
                continue;
            std::istringstream rest(text.substr(close + 2));
            char state = 0;
            long parent = 0;
            rest >> state >> parent;
            if (tree.count(parent)) {
                tree.insert(pid);
                grew = true;
            }
        }
        ::closedir(proc);
    }
    long total = 0;
    for (long pid : tree) {
        const long pss = FieldKilobytes("/proc/" + std::to_string(pid) + "/smaps_rollup", "Pss");
        if (pss > 0)
            total += pss;
    }
    return total;
}

}  // namespace

bool FirstPaintFilter::eventFilter(QObject* object, QEvent* event)
{
    if (!object->isWidgetType())
        return false;
    const QEvent::Type type = event->type();
    if (mAwaitPage && !mWatched.contains(object) && object->inherits("QWebEngineView") &&
        (type == QEvent::ParentChange || type == QEvent::Polish || type == QEvent::Show || type == QEvent::Resize)) {
        mWatched.insert(object);
        connect(object, SIGNAL(loadFinished(bool)), this, SLOT(Loaded(bool)));
    }
    if (type != QEvent::Paint)
        return false;
    auto* widget = static_cast<QWidget*>(object);
    mDrawnWindows.insert(widget->window());
    if (!mPainted) {
        mPainted = true;
        mPaint = Now();
        QWidget* window = widget->window();
        mKind = window->metaObject()->className();
        mTitle = window->windowTitle().toStdString();
        PostReading(Qt::NormalEventPriority);
    } else if (mAwaitWindows && ShownWindowsDrawn()) {
        mAwaitWindows = false;
        PostReading(Qt::HighEventPriority);
    }
    // The page's view paints after its load: the page is on the screen.
    if (mLoadedView && mPage < 0 && (widget == mLoadedView || mLoadedView->isAncestorOf(widget))) {
        mPage = Now();
        QTimer::singleShot(0, this, [this] {
            mPageResident = FieldKilobytes("/proc/self/status", "VmRSS");
            mPagePeak = FieldKilobytes("/proc/self/status", "VmHWM");
            mTree = TreeProportionalKilobytes();
            Finish();
        });
    }
    return false;
}

void FirstPaintFilter::Loaded(bool ok)
{
    if (mLoadedView)
        return;
    if (!ok) {
        mPage = -2;
        Finish();
        return;
    }
    mLoadedView = qobject_cast<QWidget*>(sender());
}

// Every window the user sees (not a menu or a tool tip) painted once.
bool FirstPaintFilter::ShownWindowsDrawn() const
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        const bool userWindow = type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
        if (window->isVisible() && userWindow && !mDrawnWindows.contains(window))
            return false;
    }
    return true;
}

// One event after the first paint, behind the events the program had
// posted by then (the work it leaves for after that window's frame): the
// memory is read once every window shown by then is drawn, one event after
// the last of them and ahead of the program's next events, so before the
// work it leaves for later (its web engine).
void FirstPaintFilter::PostReading(int priority)
{
    QCoreApplication::postEvent(this, new QEvent(QEvent::User), priority);
}

bool FirstPaintFilter::event(QEvent* event)
{
    if (event->type() != QEvent::User)
        return QObject::event(event);
    if (mResident >= 0)
        return true;
    if (!ShownWindowsDrawn()) {
        mAwaitWindows = true;
        return true;
    }
    mDrawn = Now();
    mResident = FieldKilobytes("/proc/self/status", "VmRSS");
    mPeak = FieldKilobytes("/proc/self/status", "VmHWM");
    mEngineMapped = EngineMapped();
    if (!mAwaitPage)
        Finish();
    return true;
}

void FirstPaintFilter::Finish()
{
    // The first paint's figures come before the page's.
    if (mResident < 0) {
        QTimer::singleShot(0, this, [this] { Finish(); });
        return;
    }
    if (const char* folder = std::getenv("ORV_PROBE_GRAB_DIR")) {
        QList<QWidget*> drawn;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && mDrawnWindows.contains(window))
                drawn.append(window);
        std::sort(drawn.begin(), drawn.end(),
                  [](QWidget* a, QWidget* b) { return a->windowTitle() < b->windowTitle(); });
        int n = 0;
        const QDir grabs(QString::fromLocal8Bit(folder));
        for (QWidget* window : drawn) {
            const QString name = QStringLiteral("%1 %2.png").arg(++n).arg(QLatin1String(window->metaObject()->className()));
            window->grab().toImage().save(grabs.filePath(name));
        }
    }
    if (const char* path = std::getenv("ORV_FIRST_PAINT_FILE")) {
        if (FILE* out = std::fopen(path, "w")) {
            std::fprintf(out, "%lld %ld %ld %d %lld %ld %ld %ld %lld %s %s\n", mPaint, mResident, mPeak,
                         mEngineMapped ? 1 : 0, mPage, mPageResident, mPagePeak, mTree, mDrawn, mKind.c_str(),
                         mTitle.c_str());
            std::fclose(out);
        }
    }
    _exit(0);
}

namespace {

void InstallFirstPaintFilter()
{
    // The web engine's helper processes start with the probe too; only the
    // program's widget application has windows.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        qApp->installEventFilter(new FirstPaintFilter);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintFilter)
