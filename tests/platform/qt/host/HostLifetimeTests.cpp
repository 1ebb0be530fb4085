// Real widgets whose panes die in the middle of the widgets' own event
// handlers, and windows whose widgets go after the window: run under the
// address sanitizer, any late touch of a dead host or widget fails.

#include "platform/qt/views/QtCustomViewHost.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/bridge/QtHostView.h"

#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/ui/CPView.h"

#include <QKeyEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Window = QtTestWindow;

// A view that its owner deletes when it is clicked, given a key or an idle
// tick, as an owner closing its window from a click or a command does.
class CloseOnClick : public CPView {
public:
    CloseOnClick(CPPaneContainer* window, std::unique_ptr<CloseOnClick>* owner, bool closes)
        : CPView(window, nullptr, 1, 10, 10, 100, 50, 0), mOwner(owner), mCloses(closes)
    {
    }
    bool ClickInside(CPGraphicEnv*, Point, short, short, short) override
    {
        ++clicks;
        Close();
        return true;
    }
    bool HandleKeyDown(unsigned char, short) override
    {
        Close();
        return false;
    }
    void SpendIdleTime() override { Close(); }
    void DrawContents(CPGraphicEnv*, Rect, Rect) override { ++draws; }
    int clicks = 0;
    int draws = 0;

private:
    void Close()
    {
        if (mCloses)
            mOwner->reset();
    }
    std::unique_ptr<CloseOnClick>* mOwner;
    bool mCloses;
};

class HostLifetime : public ::testing::Test {
protected:
    HostLifetime() : mPrevious(CPSetHostFactory(&hosts)) {}
    ~HostLifetime() override
    {
        window.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

    static void Press(QWidget* widget) { SendPress(widget, Qt::LeftButton); }

private:
    // Widgets need the application first.
    bool mApplication = (EnsureQtApplication(), true);

protected:
    QtHostFactory hosts;
    std::unique_ptr<Window> window = std::make_unique<Window>();

private:
    CPHostFactory* mPrevious;
};

TEST_F(HostLifetime, APaneDeletedInsideItsWidgetsClickLeavesNoDanglingHost)
{
    std::unique_ptr<CloseOnClick> view;
    view = std::make_unique<CloseOnClick>(window.get(), &view, true);
    const QPointer<QWidget> widget = WidgetOf(*view);
    ASSERT_EQ(widget->parentWidget(), window->Widget());

    Press(widget);

    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(window->GetSubPanesCount(), 0u);
    // Out of the window and hidden, the widget waits for the event loop.
    ASSERT_TRUE(widget);
    EXPECT_TRUE(widget->isHidden());
    EXPECT_TRUE(window->Widget()->findChildren<QWidget*>().isEmpty());
    DeleteReleasedWidgets();
    EXPECT_FALSE(widget);
}

TEST_F(HostLifetime, APaneDeletedInsideAKeyOrATickLeavesNoDanglingHost)
{
    std::unique_ptr<CloseOnClick> view;
    view = std::make_unique<CloseOnClick>(window.get(), &view, true);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(WidgetOf(*view), &key);
    EXPECT_EQ(view, nullptr);

    view = std::make_unique<CloseOnClick>(window.get(), &view, true);
    view->StartIdleTime(0);
    const QPointer<QTimer> timer = static_cast<QtCustomViewHost*>(view->GetCocoaController())->IdleTimer().Timer();
    ASSERT_TRUE(timer);
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
    EXPECT_EQ(view, nullptr);
    // Stopped with its host, the timer is deleted by the event loop.
    ASSERT_TRUE(timer);
    EXPECT_FALSE(timer->isActive());
    DeleteReleasedWidgets();
    EXPECT_FALSE(timer);
}

TEST_F(HostLifetime, AClickThatKeepsThePaneRedrawsIt)
{
    std::unique_ptr<CloseOnClick> view;
    view = std::make_unique<CloseOnClick>(window.get(), &view, false);
    window->Widget()->show();
    QCoreApplication::processEvents();
    const int drawsBefore = view->draws;
    QCoreApplication::processEvents();
    ASSERT_EQ(view->draws, drawsBefore);  // nothing left to paint

    Press(WidgetOf(*view));
    Press(WidgetOf(*view));
    QCoreApplication::processEvents();

    EXPECT_EQ(view->clicks, 2);
    EXPECT_GT(view->draws, drawsBefore);
}

TEST_F(HostLifetime, AWindowWhoseWidgetGoesLaterKeepsTheWidgetsOfItsSurvivingPanes)
{
    auto dying = std::make_unique<Window>();
    std::unique_ptr<CloseOnClick> view;
    view = std::make_unique<CloseOnClick>(dying.get(), &view, true);
    const QPointer<QWidget> windowWidget = dying->Widget();
    const QPointer<QWidget> paneWidget = WidgetOf(*view);
    ASSERT_EQ(paneWidget->parentWidget(), windowWidget.data());

    dying.reset();
    DeleteReleasedWidgets();

    EXPECT_FALSE(windowWidget);
    ASSERT_TRUE(paneWidget);
    EXPECT_EQ(view->GetParent(), nullptr);
    // The pane still works through its own widget, and can die by a click.
    view->ResizeTo(40, 30, true);
    EXPECT_EQ(paneWidget->width(), 40);
    Press(paneWidget);
    EXPECT_EQ(view, nullptr);
    DeleteReleasedWidgets();
    EXPECT_FALSE(paneWidget);
}

}  // namespace
