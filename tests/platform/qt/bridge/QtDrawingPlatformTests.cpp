// The framework's cursor, screen, mouse and font calls over Qt.

#include "platform/qt/bridge/QtDrawingPlatform.h"

#include "platform/qt/bridge/CPQtBridge.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

// Drives the framework's cursor, screen, mouse and font calls against a live Qt application and
// checks the outcome in Qt's own state or in what the calls hand back. The fixture creates the
// application, then installs the Qt drawing platform for each test and removes it afterwards. Qt's
// stack of override cursors belongs to the whole process, so both cursor tests finish with no
// override left.
class QtDrawingPlatformTest : public ::testing::Test {
protected:
    QtDrawingPlatformTest()
    {
        EnsureQtApplication();
        InstallQtDrawingPlatform();
    }
    ~QtDrawingPlatformTest() override { RemoveQtDrawingPlatform(); }

    // With no override Qt returns null, which counts as not busy; a false answer therefore covers
    // the arrow and a missing override alike.
    static bool Busy()
    {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::WaitCursor;
    }
};

TEST_F(QtDrawingPlatformTest, CursorOneIsTheArrowAndEveryOtherTheBusyCursor)
{
    CPSetCursor(4);
    EXPECT_TRUE(Busy());
    CPSetCursor(2);  // still one override, not two
    CPSetCursor(1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    CPPushCursor(0);
    EXPECT_TRUE(Busy());
    // An arrow pushed over the busy cursor must hide it without losing it: the first pop brings
    // the busy cursor back, the second leaves no override.
    CPPushCursor(1);
    EXPECT_FALSE(Busy());
    CPPopCursor();
    EXPECT_TRUE(Busy());
    CPPopCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    CPPopCursor();  // nothing pushed: nothing happens
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(QtDrawingPlatformTest, TheColumnCursorsHaveShapesOfTheirOwn)
{
    // Cursor 5 comes twice, with others between, so a shape left over from an earlier step would
    // fail.
    const std::pair<int, Qt::CursorShape> cases[] = {
        {5, Qt::OpenHandCursor}, {7, Qt::SplitHCursor}, {2, Qt::WaitCursor}, {5, Qt::OpenHandCursor}};
    for (const auto& [number, shape] : cases) {
        CPSetCursor(number);
        const QCursor* cursor = QGuiApplication::overrideCursor();
        ASSERT_NE(cursor, nullptr) << number;
        EXPECT_EQ(cursor->shape(), shape) << number;
    }
    CPSetCursor(1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // one override in all, now gone
}

TEST_F(QtDrawingPlatformTest, TheMainScreenIsKnown)
{
    Rect screen;
    CPGetMainScreenRect(&screen);
    EXPECT_GT(screen.right - screen.left, 0);
    EXPECT_GT(screen.bottom - screen.top, 0);
}

class MouseCounter : public QWidget {
public:
    int events = 0;

protected:
    void mouseMoveEvent(QMouseEvent*) override { ++events; }
    void mouseReleaseEvent(QMouseEvent*) override { ++events; }
};

void Post(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF at(5, 5);
    // The event queue takes ownership of the event, so nothing here deletes it. It stays queued
    // until events are processed, which lets a test line up several before the call that reads
    // them.
    QCoreApplication::postEvent(&widget,
                                new QMouseEvent(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier));
}

TEST_F(QtDrawingPlatformTest, TheButtonIsStillDownUntilItsReleaseWhichIsTakenFromTheQueue)
{
    MouseCounter widget;
    widget.resize(20, 20);

    Post(widget, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(CPButtonStillDown());
    // A move without the left button goes on to the widget; the release
    // ends the tracking.
    Post(widget, QEvent::MouseMove, Qt::NoButton, Qt::RightButton);
    Post(widget, QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton);
    Post(widget, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(CPButtonStillDown());
    // The two are the move and the release of the right button, the latter made while the left is
    // still held. The left release is taken from the queue instead of being delivered.
    EXPECT_EQ(widget.events, 2);
}

TEST_F(QtDrawingPlatformTest, FontNamesAndNumbersComeFromTheRegistry)
{
    CPQtPreloadFonts();
    // Searches upwards from 7 for a number without a name, so that the test's font replaces none
    // that the preload registered.
    unsigned short free = 7;
    while (!CPQtFontName(free).empty())
        ++free;
    CPQtPreloadFontWithID(free, "Caract\xC3\xA8res");

    // The first byte is the length, 10, and 0x8F is the Mac Roman e with a grave accent, which
    // takes two bytes (C3 A8) in the UTF-8 name registered above.
    const unsigned char name[] = {10, 'C', 'a', 'r', 'a', 'c', 't', 0x8F, 'r', 'e', 's'};
    EXPECT_EQ(CPImpGetTextFont(name), free);
    unsigned char back[256];
    CPImpGetTextFontName(free, back);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back + 1), back[0]), "Caract\x8Fres");

    unsigned short unknown = free + 1;
    while (!CPQtFontName(unknown).empty())
        ++unknown;
    CPImpGetTextFontName(unknown, back);
    // An unknown number gives a name of length 0, and an unknown name gives number 0.
    EXPECT_EQ(back[0], 0);
    const unsigned char missing[] = {3, 'Z', 'z', 'z'};
    EXPECT_EQ(CPImpGetTextFont(missing), 0);
}

}  // namespace
