#pragma once
// One application object for the whole test program: widgets need a
// QApplication, so every test asks for this one rather than making a
// QGuiApplication of its own. And the small tools the widget tests share.

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "framework/drawing/CPDrawingTypes.h"
#include "framework/ui/CPPane.h"
#include "platform/qt/bridge/QtHostView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

inline void EnsureQtApplication()
{
    static int argc = 1;
    static char name[] = "platform_qt_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}

// An application for one test and gone with it, for test programs that also
// run the program's own start, which makes and ends an application of its
// own: nothing of a test's application is left for the leak checker.
class ScopedQtApplication {
public:
    ScopedQtApplication()
    {
        if (!QCoreApplication::instance())
            mApplication = std::make_unique<QApplication>(sArgc, sArgv);
    }
    // Widgets the test's hosts released after its last look go first: the
    // application drops its posted events, deletions among them.
    ~ScopedQtApplication()
    {
        if (mApplication)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ScopedQtApplication(const ScopedQtApplication&) = delete;
    ScopedQtApplication& operator=(const ScopedQtApplication&) = delete;

private:
    static inline int sArgc = 1;
    static inline char sName[] = "orvalis_tests";
    static inline char* sArgv[] = {sName, nullptr};
    std::unique_ptr<QApplication> mApplication;
};

// Deletes the widgets that hosts released (QtReleaseWidget).
inline void DeleteReleasedWidgets()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A press (or a double click's second press) of `button` at (x, y) of the widget.
inline void SendPress(QWidget* widget, Qt::MouseButton button, QPointF where = QPointF(5, 5),
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool doubleClick = false)
{
    QMouseEvent press(doubleClick ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, where,
                      widget->mapToGlobal(where), button, button, modifiers);
    QCoreApplication::sendEvent(widget, &press);
}

inline void SendMove(QWidget* widget, QPointF where)
{
    QMouseEvent move(QEvent::MouseMove, where, widget->mapToGlobal(where), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// Whether a pixel is a colour of the framework, each channel within
// `tolerance` (0 to 255).
inline bool ColourNear(const QColor& pixel, const RGBColor& colour, int tolerance)
{
    const auto channel = [](unsigned short c) { return c >> 8; };
    return std::abs(pixel.red() - channel(colour.red)) <= tolerance &&
           std::abs(pixel.green() - channel(colour.green)) <= tolerance &&
           std::abs(pixel.blue() - channel(colour.blue)) <= tolerance;
}

// Where a test keeps the images it makes, for a look by hand: the folder
// ORV_TEST_OUTPUT names (CTest gives each test one under the build folder),
// else the temporary folder.
inline std::string TestOutputPath(const std::string& name)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const char* output = std::getenv("ORV_TEST_OUTPUT");
    const std::string folder = output && *output ? std::string(output) + "/" : ::testing::TempDir();
    std::string file = std::string(test->test_suite_name()) + "." + test->name() + "." + name;
    std::replace(file.begin(), file.end(), '/', '-');
    return folder + file;
}

// A window: a container that is not a pane, over a top-level widget of
// 300 × 200.
class QtTestWindow : public CPPaneContainer {
public:
    QtTestWindow() : mContent(new QWidget, CPHostRect{0, 0, 300, 200}) {}
    void GetContainerFrame(Rect* r) override { *r = Rect{0, 0, 200, 300}; }
    CPHostView* GetContainerPlatformPane(unsigned int) override { return &mContent; }
    CPHostView* GetCocoaView() override { return &mContent; }
    QWidget* Widget() const { return mContent.Widget(); }

private:
    QtHostView mContent;
};

inline QWidget* WidgetOf(CPPane& pane)
{
    return static_cast<QtHostView*>(pane.GetCocoaView())->Widget();
}
