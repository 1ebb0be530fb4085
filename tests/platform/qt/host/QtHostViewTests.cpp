// The view and host base every Qt host stands on: frames, masks, the pane's
// size changes, visibility, the idle timer, captures and the container that
// shows one.

#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/bridge/QtHostView.h"
#include "platform/qt/views/QtHosts.h"

#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/drawing/CPGraphicEnv.h"
#include "framework/ui/CPView.h"

#include <QAbstractEventDispatcher>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// A container that keeps the size changes and idle ticks it hears of.
class ProbeContainer : public CPContainerView {
public:
    // The view ID is fixed at 1. While the base constructor runs, a virtual call does not reach
    // the overrides below, so sizes reported then are not recorded.
    ProbeContainer(CPPaneContainer* window, CPPane* parent, long left, long top, long width, long height,
                   long resizing = 0)
        : CPContainerView(window, parent, 1, left, top, width, height, resizing)
    {
    }
    void SizeChanged(short width, short height) override
    {
        // Recorded before the base class reacts, so the entries stand in the order the calls
        // arrive.
        sizes.emplace_back(width, height);
        CPContainerView::SizeChanged(width, height);
    }
    void SpendIdleTime() override { ++ticks; }

    std::vector<std::pair<short, short>> sizes;
    int ticks = 0;
};

// A view painted in one colour.
class FilledView : public CPView {
public:
    // The fixed frame, 40 x 30 at (20, 10), is the area the capture test samples; change both
    // together.
    FilledView(CPPane* parent, RGBColor colour) : CPView(nullptr, parent, 2, 20, 10, 40, 30, 0), mColour(colour) {}
    void DrawContents(CPGraphicEnv* env, Rect image, Rect) override
    {
        env->SetForeColor(mColour);
        env->PaintRect(image);
    }

private:
    RGBColor mColour;
};

class QtHostViewTest : public ::testing::Test {
protected:
    // Swaps the Qt factory in and keeps the former one. The destructor body puts that one back
    // while the hosts member still exists, so the global hook never points at a destroyed factory.
    QtHostViewTest() : mPrevious(CPSetHostFactory(&hosts)) {}
    ~QtHostViewTest() override
    {
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

    // The cast is unchecked: it holds for panes whose controller is a QtContainerViewHost, such as
    // the probe containers here.
    static QtContainerViewHost& HostOf(CPPane& pane)
    {
        return *static_cast<QtContainerViewHost*>(pane.GetCocoaController());
    }
    // One tick of the timer, as Qt's event dispatcher gives it.
    static void Tick(QTimer* timer)
    {
        // Sent straight to the timer, so no test waits for the interval. QTimer emits its timeout
        // just for an event carrying its own current id, so the timer has to be running.
        QTimerEvent tick(timer->timerId());
        QCoreApplication::sendEvent(timer, &tick);
    }

private:
    // Declared first because members initialise in order of declaration: the application exists
    // before the factory is swapped and before a test makes widgets. The value itself is not read.
    bool mApplication = (EnsureQtApplication(), true);
    CPHostFactory* mPrevious;

protected:
    QtHostFactory hosts;
};

TEST_F(QtHostViewTest, AFrameInFractionsReachesThePaneTruncated)
{
    QtTestWindow window;
    ProbeContainer pane(&window, nullptr, 0, 0, 100, 50);
    // Drops anything reported so far, so the count of one below belongs to SetFrame alone.
    pane.sizes.clear();
    pane.GetCocoaView()->SetFrame(CPHostRect{4.5, 2.9, 300.7, 120.2});

    ASSERT_EQ(pane.sizes.size(), 1u);
    EXPECT_EQ(pane.sizes[0], std::make_pair(short(300), short(120)));
    // 2.9 becomes 2 and 300.7 becomes 300: cut, not rounded. The view itself keeps the fractions,
    // as the 300.7 read back shows, so they are not lost through the widget's whole pixels.
    EXPECT_EQ(WidgetOf(pane)->geometry(), QRect(4, 2, 300, 120));
    EXPECT_DOUBLE_EQ(pane.GetCocoaView()->Frame().width, 300.7);

    // Moving without a change of size tells the pane nothing.
    pane.GetCocoaView()->SetFrame(CPHostRect{8, 8, 300.7, 120.2});
    EXPECT_EQ(pane.sizes.size(), 1u);
}

TEST_F(QtHostViewTest, SubviewsFollowTheirParentByTheirMasks)
{
    QtTestWindow window;
    ProbeContainer outer(&window, nullptr, 0, 0, 200, 100);
    // Width and height follow (mask 0x12); the other stays top left.
    ProbeContainer follows(nullptr, &outer, 10, 10, 100, 50, 0x30);
    ProbeContainer stays(nullptr, &outer, 10, 60, 20, 20, 0);
    // The pane's resizing value 0x30 and the view's mask 0x12 are two encodings of the same wish,
    // width and height following the parent.
    ASSERT_EQ(follows.GetCocoaView()->AutoresizingMask(), 0x12u);

    // The parent grows by 100 x 50, and the follower takes the whole growth: 100 + 100 = 200 wide,
    // 50 + 50 = 100 high. The other pane keeps its size, so it hears nothing.
    outer.GetCocoaView()->SetFrame(CPHostRect{0, 0, 300, 150});
    EXPECT_EQ(WidgetOf(follows)->geometry(), QRect(10, 10, 200, 100));
    EXPECT_EQ(follows.sizes.back(), std::make_pair(short(200), short(100)));
    EXPECT_EQ(WidgetOf(stays)->geometry(), QRect(10, 60, 20, 20));
    EXPECT_TRUE(stays.sizes.empty());

    // Qt resizing the window's widget itself (the user dragging its edge)
    // goes down the same way.
    window.Widget()->resize(400, 300);
    // Qt holds back the resize event of a hidden widget until it is shown, so the frame is read
    // after this.
    window.Widget()->show();
    EXPECT_EQ(window.GetCocoaView()->Frame().width, 400);
    // The outer pane had no mask until now and stayed 300 wide while the window went to 400. From
    // here it follows: the window's next 100 make it 400 wide and its follower 300, with heights
    // unchanged.
    outer.GetCocoaView()->SetAutoresizingMask(kCPViewWidthSizable | kCPViewHeightSizable);
    window.Widget()->resize(500, 300);
    EXPECT_EQ(WidgetOf(outer)->geometry(), QRect(0, 0, 400, 150));
    EXPECT_EQ(WidgetOf(follows)->geometry(), QRect(10, 10, 300, 100));
}

TEST_F(QtHostViewTest, AViewKeepsItsOwnHiddenFlagInAndOutOfItsSuperview)
{
    QtTestWindow window;
    window.Widget()->show();
    ProbeContainer pane(&window, nullptr, 0, 0, 50, 50);
    EXPECT_TRUE(WidgetOf(pane)->isVisible());

    pane.Hide();
    pane.DetachFromParent();
    EXPECT_TRUE(pane.GetCocoaView()->IsHidden());
    pane.Show();  // out of any window: not a window of its own
    EXPECT_FALSE(pane.GetCocoaView()->IsHidden());
    EXPECT_FALSE(WidgetOf(pane)->isVisible());

    // No second Show is needed: the flag cleared while the pane was detached takes effect once it
    // has a visible superview.
    window.AddSubPane(&pane, 1, 0, 0, 50, 50, 0);
    EXPECT_TRUE(WidgetOf(pane)->isVisible());
    EXPECT_EQ(pane.GetCocoaView()->Superview(), window.GetCocoaView());
}

TEST_F(QtHostViewTest, StartingTheTimerTwiceKeepsOneTimerThatTicksThePane)
{
    ProbeContainer pane(nullptr, nullptr, 0, 0, 50, 50);
    pane.StartIdleTime(0);
    pane.StartIdleTime(0);
    QTimer* timer = HostOf(pane).IdleTimer().Timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // A requested period of 0 gives an interval of 100 milliseconds, not a timer that fires
    // continuously.
    EXPECT_EQ(timer->interval(), 100);
    // Asks Qt's dispatcher rather than the timer, which would look active even if a second
    // registration had been left behind for it.
    EXPECT_EQ(QAbstractEventDispatcher::instance()->registeredTimers(timer).size(), 1);

    Tick(timer);
    EXPECT_EQ(pane.ticks, 1);

    pane.StopIdleTime();
    EXPECT_FALSE(timer->isActive());
}

TEST_F(QtHostViewTest, AnUnboundHostNeitherTicksNorReportsSizes)
{
    ProbeContainer pane(nullptr, nullptr, 0, 0, 50, 50);
    pane.StartIdleTime(0);
    QtContainerViewHost& host = HostOf(pane);
    QTimer* timer = host.IdleTimer().Timer();

    // Unbinding stops the timer by itself, without a call to StopIdleTime.
    host.SetCPPane(nullptr);
    EXPECT_FALSE(timer->isActive());
    timer->start();  // a tick that came all the same reaches no pane
    Tick(timer);
    // Sizes are changed both ways, through the host's view and directly on the widget, and neither
    // may reach the pane.
    pane.GetCocoaView()->SetFrame(CPHostRect{0, 0, 80, 90});
    WidgetOf(pane)->resize(120, 40);

    EXPECT_EQ(pane.ticks, 0);
    EXPECT_TRUE(pane.sizes.empty());
    EXPECT_EQ(host.Pane(), nullptr);
}

TEST_F(QtHostViewTest, ACachedContainerShowsItsCaptureUntilReleased)
{
    ProbeContainer container(nullptr, nullptr, 0, 0, 100, 60);
    auto red = std::make_unique<FilledView>(&container, RGBColor{0xFFFF, 0, 0});
    // Matches the frame FilledView gives itself. Its centre, (39, 24), lies well inside, so the
    // samples do not touch an edge.
    const QRect redArea(20, 10, 40, 30);

    ASSERT_TRUE(container.SaveContentToCache());
    const auto* cache = dynamic_cast<const QtContentImage*>(container.GetCocoaImageRep());
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->Image().size(), QSize(100, 60));
    EXPECT_EQ(cache->Image().pixelColor(redArea.center()), QColor(255, 0, 0));

    // The red view goes; the container still shows it from its capture.
    red.reset();
    const QImage cached = WidgetOf(container)->grab().toImage();
    // Written for a person to look at; no expectation reads the file.
    cached.save(QString::fromStdString(TestOutputPath("cached.png")));
    EXPECT_EQ(cached.pixelColor(redArea.center()), QColor(255, 0, 0));
    // Image comparison needs equal formats, and the grabbed one may differ from the capture's, so
    // the capture is converted first.
    EXPECT_EQ(cached, cache->Image().convertToFormat(cached.format()));

    container.ReleaseCache();
    // With the capture released and the red view gone, nothing is left to paint the area red.
    EXPECT_NE(WidgetOf(container)->grab().toImage().pixelColor(redArea.center()), QColor(255, 0, 0));

    // An empty view has nothing to capture.
    container.GetCocoaView()->SetFrame(CPHostRect{0, 0, 0, 60});
    // One zero side is enough: the frame is 0 wide but still 60 high.
    EXPECT_FALSE(container.SaveContentToCache());
}

TEST_F(QtHostViewTest, PageTabsArePaintedWhite)
{
    ProbeContainer pane(nullptr, nullptr, 0, 0, 10, 10);
    // Made straight from the factory with its own 30 x 20 frame, apart from the host the 10 x 10
    // pane already has. The image size checked below must therefore be the host's.
    std::unique_ptr<CPPaneHost> host = hosts.MakePageTabsViewHost(pane, CPHostRect{0, 0, 30, 20});
    QImage image = static_cast<QtHostView&>(host->View()).Widget()->grab().toImage();
    ASSERT_EQ(image.size(), QSize(30, 20));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << ", " << y;
    // Unbinds the extra host before it and the pane are destroyed.
    host->SetCPPane(nullptr);
}

}  // namespace
