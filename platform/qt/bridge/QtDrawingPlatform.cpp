/*
 * Answers the framework's cursor, screen, mouse, font and image requests with Qt calls. Setting,
 * pushing and popping a cursor all go through Apply, which keeps at most one entry of its own on
 * Qt's stack of override cursors and notes in mOverriding whether it is there. The cursor, screen
 * and mouse calls first test for the application object and return early without it. A single
 * static platform serves the process, and installing or removing it swaps the pointer held by
 * CPSetDrawingPlatform.
 */
#include "platform/qt/bridge/QtDrawingPlatform.h"

#include "framework/core/CPBridge.h"
#include "platform/qt/bridge/CPQtBridge.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "platform/qt/bridge/QtImages.h"
#include "platform/qt/bridge/QtOffscreenImage.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <string>

namespace {

// How often a wait checks that the button is still down, for a release
// that never reaches the application.
constexpr int kButtonCheckMilliseconds = 250;

// Ends the wait at the first drag or release of the left button, which it
// keeps from the widgets.
class LeftButtonWatcher : public QObject {
public:
    explicit LeftButtonWatcher(QEventLoop& loop) : mLoop(loop) {}
    bool dragged = false;

protected:
    // Installed on the application object, so it sees events ahead of the objects they are meant
    // for. Returning true stops the event there, returning false lets it through.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove) {
            // Moves without the left button held go on to the widgets and the wait continues.
            if (!(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
                return false;
            dragged = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            dragged = false;
        } else {
            return false;
        }
        // This only asks the loop to end; exec() returns once the current event has been dealt
        // with.
        mLoop.exit();
        return true;
    }

private:
    QEventLoop& mLoop;
};

}  // namespace

QtDrawingPlatform::~QtDrawingPlatform()
{
    // The shared platform is a static and can outlive the application object, and then there is no
    // cursor stack to restore.
    if (mOverriding && QGuiApplication::instance())
        QGuiApplication::restoreOverrideCursor();
}

namespace {

Qt::CursorShape QtCursorShape(CPPlatformCursor cursor)
{
    switch (cursor) {
        case CPPlatformCursor::Arrow: return Qt::ArrowCursor;
        case CPPlatformCursor::MoveColumn: return Qt::OpenHandCursor;
        case CPPlatformCursor::ResizeColumn: return Qt::SplitHCursor;
        // Busy shares the return after the switch, which also gives a defined result for a value
        // outside the enumerators.
        case CPPlatformCursor::Busy: break;
    }
    return Qt::WaitCursor;
}

}  // namespace

void QtDrawingPlatform::Apply(CPPlatformCursor cursor)
{
    // Recorded even without an application object, because PushCursor saves this value.
    mCursor = cursor;
    if (!QGuiApplication::instance())
        return;
    // Every cursor but the arrow is one override of the application's
    // cursor, whose shape changes in place.
    const bool shaped = cursor != CPPlatformCursor::Arrow;
    const QCursor shape(QtCursorShape(cursor));
    // Qt's override cursors form a stack, so each set needs its own restore. Busy, then
    // ResizeColumn, then Arrow runs set, change, restore and leaves the stack as it was; a second
    // set in place of the change would leave the wait cursor showing.
    if (shaped && !mOverriding)
        QGuiApplication::setOverrideCursor(shape);
    else if (shaped)
        QGuiApplication::changeOverrideCursor(shape);
    else if (mOverriding)
        QGuiApplication::restoreOverrideCursor();
    mOverriding = shaped;
}

void QtDrawingPlatform::SetCursor(CPPlatformCursor cursor)
{
    Apply(cursor);
}

void QtDrawingPlatform::PushCursor(CPPlatformCursor cursor)
{
    // Saves the cursor in force now, not the new one. With Busy showing, pushing Arrow drops the
    // override and the matching pop brings the wait cursor back.
    mPushed.push_back(mCursor);
    Apply(cursor);
}

void QtDrawingPlatform::PopCursor()
{
    if (mPushed.empty())
        return;
    const CPPlatformCursor previous = mPushed.back();
    mPushed.pop_back();
    Apply(previous);
}

bool QtDrawingPlatform::GetMainScreenFrame(double* x, double* y, double* width, double* height)
{
    // Without an application or a primary screen the result is false and the four outputs stay
    // untouched.
    const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return false;
    const QRect frame = screen->geometry();
    *x = frame.x();
    *y = frame.y();
    *width = frame.width();
    *height = frame.height();
    return true;
}

bool QtDrawingPlatform::WaitForLeftDragOrRelease()
{
    if (!QGuiApplication::instance())
        return false;
    QEventLoop loop;
    LeftButtonWatcher watcher(loop);
    QTimer check;
    // Ends the wait without touching `dragged`, so a release that came with no event is reported
    // as false, like a normal one.
    QObject::connect(&check, &QTimer::timeout, &loop, [&loop] {
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
            loop.exit();
    });
    check.start(kButtonCheckMilliseconds);
    qApp->installEventFilter(&watcher);
    loop.exec();
    qApp->removeEventFilter(&watcher);
    return watcher.dragged;
}

void QtDrawingPlatform::GetMousePosition(double* x, double* y)
{
    *x = 0;
    *y = 0;
    const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return;
    // From the main screen's bottom-left corner, upwards.
    const QRect frame = screen->geometry();
    // Qt counts y downwards from the top, so it is flipped here. On a 1920 by 1080 screen at (0,
    // 0), a mouse at (100, 80) gives x 100 and y 1080 - 80 = 1000.
    const QPoint mouse = QCursor::pos();
    *x = mouse.x() - frame.x();
    *y = frame.y() + frame.height() - mouse.y();
}

unsigned short QtDrawingPlatform::GetFontNumber(const unsigned char* name)
{
    return name ? CPQtFontID(CPPStringToUtf8(name)) : 0;
}

bool QtDrawingPlatform::GetFontName(unsigned short font, unsigned char* name)
{
    const std::string family = CPQtFontName(font);
    // A zero length byte is an empty Pascal string, so a font without a name still leaves the
    // caller a valid one.
    name[0] = 0;
    if (family.empty())
        return false;
    CPQtUtf8ToPString(family, name);
    return true;
}

std::unique_ptr<CPOffscreenImage> QtDrawingPlatform::MakeOffscreenImage(int width, int height)
{
    return QtOffscreenImage::Make(width, height);
}

void QtDrawingPlatform::HoldPicture(const unsigned char* name)
{
    // The key CPQuartzGraphicEnv::DrawPicture looks the picture up by.
    QtPaintedImage(CPQtStringFromPString(name));
}

QtDrawingPlatform& TheQtDrawingPlatform()
{
    static QtDrawingPlatform platform;
    return platform;
}

void InstallQtDrawingPlatform()
{
    CPSetDrawingPlatform(&TheQtDrawingPlatform());
}

void RemoveQtDrawingPlatform()
{
    // The setter hands back the platform it replaces, which is how this finds out who was in
    // place. If it was another one, it is put back.
    CPDrawingPlatform* previous = CPSetDrawingPlatform(nullptr);
    if (previous != &TheQtDrawingPlatform())
        CPSetDrawingPlatform(previous);
    // Drops any override cursor still showing, which works only while the application object
    // exists.
    TheQtDrawingPlatform().SetCursor(CPPlatformCursor::Arrow);
}
