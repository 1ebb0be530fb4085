// The scroller's host on real widgets: the document it lays out, how the
// main pane and a row header follow a scroll on the screen, the background
// it paints, and the clicks and wheel turns it hands on.

#include "platform/qt/views/QtScrollerViewHost.h"
#include "platform/qt/host/QtHostFactory.h"

#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/drawing/CPGraphicEnv.h"
#include "framework/ui/CPScrollingView.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Builds a real scroller of 300 x 200 in a shown window, puts striped and green test panes into
// it, and reads the results back as widget sizes, pixels, recorded clicks and scroll positions.
// The fixture installs its own host factory before it creates the scroller, so the panes get Qt
// hosts. The tests on the scroller call MakeMain first, which sizes the image, hands the pane over
// and lets the event loop settle the scroll bars. Colours tell positions: an image x divided by 40
// is even on red and odd on blue, so a pixel shows how far the content moved.
constexpr RGBColor kRed{0xFFFF, 0, 0};
constexpr RGBColor kBlue{0, 0, 0xFFFF};
constexpr RGBColor kGreen{0, 0xFFFF, 0};
constexpr int kStripe = 40;

struct StripedViewClick {
    Point where;
    short kind;
    short count;
};

// The main pane: its image is striped red and blue, 40 points a stripe (a
// painted rectangle leaves its last column and row out). It scrolls
// through its scroller, as the views that live in one do.
class StripedView : public CPScrollingView {
public:
    StripedView(CPPane* parent, long left, long top, long width, long height, CPScrollerView* scroller)
        : CPScrollingView(nullptr, parent, 1, left, top, width, height, 0), mScroller(scroller)
    {
    }

    CPScrollerView* GetScrollerView() override { return mScroller; }

    void DrawContents(CPGraphicEnv* env, Rect image, Rect) override
    {
        // The colour follows x / 40: x = 40 gives 1, blue, and x = 80 gives 2, red. The last
        // stripe may reach past image.right.
        for (short x = image.left; x < image.right; x = static_cast<short>(x + kStripe)) {
            env->SetForeColor((x / kStripe) % 2 == 0 ? kRed : kBlue);
            env->PaintRect(Rect{image.top, x, image.bottom, static_cast<short>(x + kStripe)});
        }
    }
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short count, short) override
    {
        EXPECT_NE(env, nullptr);
        clicks.push_back(StripedViewClick{where, kind, count});
        // The click is recorded first because the callback may destroy the scroller in the middle
        // of this call.
        if (onClick)
            onClick();
        return true;
    }

    std::vector<StripedViewClick> clicks;
    std::function<void()> onClick;

private:
    // Not owned, and null for a view that scrolls by itself. It must be alive whenever the result
    // of GetScrollerView is used.
    CPScrollerView* mScroller;
};

// A row header painted green all over.
class HeaderView : public CPView {
public:
    // The width of 40 fills the gap that MakeMain(40, 0, ...) leaves to the left of the main pane.
    explicit HeaderView(CPPane* parent) : CPView(nullptr, parent, 2, 0, 0, 40, -1, 0) {}
    void DrawContents(CPGraphicEnv* env, Rect image, Rect) override
    {
        env->SetForeColor(kGreen);
        env->PaintRect(image);
    }
};

class QtScrollerViewHostTest : public ::testing::Test {
protected:
    QtScrollerViewHostTest() : mPrevious(CPSetHostFactory(&hosts)) { window.Widget()->show(); }
    ~QtScrollerViewHostTest() override
    {
        // The children go before the scroller that is their parent, and all of them while this
        // fixture's factory is still installed. A test may have emptied some of these already.
        header.reset();
        main.reset();
        scroller.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

    // The unchecked cast holds because the scroller was created with the Qt factory installed.
    QtScrollerViewHost& Host() { return *static_cast<QtScrollerViewHost*>(scroller->GetCocoaController()); }
    QAbstractScrollArea* Area() { return Host().ScrollArea(); }
    QSize Viewport() { return Area()->viewport()->size(); }
    QSize Document()
    {
        const CPHostRect frame = Host().Document().Frame();
        return QSize(int(frame.width), int(frame.height));
    }
    // The scroll bars show or hide on a later pass of the event loop.
    static void Settle() { QCoreApplication::processEvents(); }

    void MakeMain(long left, long top, long imageWidth, long imageHeight)
    {
        main = std::make_unique<StripedView>(scroller.get(), left, top, 100, 100, scroller.get());
        // The image gets its size before the scroller takes the pane. The event loop then runs
        // before a test reads the viewport, which shrinks when scroll bars appear.
        main->ResizeImageTo(imageWidth, imageHeight, false);
        scroller->SetScrollingView(main.get());
        Settle();
    }

private:
    // Members are initialised in the order of their declaration, so this stays first: the
    // application must exist before the window and its widgets.
    bool mApplication = (EnsureQtApplication(), true);
    // Must stay above the scroller, whose initialiser already creates a pane and needs the factory
    // in place.
    CPHostFactory* mPrevious;

protected:
    QtHostFactory hosts;
    QtTestWindow window;
    std::unique_ptr<CPScrollerView> scroller = std::make_unique<CPScrollerView>(&window, nullptr, 1, 0, 0, 300, 200, 0);
    std::unique_ptr<StripedView> main;
    std::unique_ptr<HeaderView> header;
};

TEST_F(QtScrollerViewHostTest, AnImageSmallerThanTheViewportGivesADocumentOfTheViewportsSize)
{
    MakeMain(0, 0, 120, 60);
    EXPECT_EQ(Document(), Viewport());
    EXPECT_EQ(Viewport(), QSize(300, 200));  // no scroll bars needed
}

TEST_F(QtScrollerViewHostTest, AMainPanePlacedAt40And20AddsItsPlaceToTheDocument)
{
    MakeMain(40, 20, 1000, 800);
    EXPECT_EQ(Document(), QSize(1040, 820));
    // The scroll bars came and the clip follows the viewport.
    EXPECT_LT(Viewport().width(), 300);
    EXPECT_EQ(Host().ClipFrame().width, Viewport().width());
    // The last scroll position puts the document's right edge on the viewport's right edge.
    EXPECT_EQ(Area()->horizontalScrollBar()->maximum(), 1040 - Viewport().width());
}

TEST_F(QtScrollerViewHostTest, TheBackgroundIsPaintedOnlyWithAColour)
{
    // The document's first 40 points across hold no pane.
    MakeMain(40, 0, 50, 50);
    const QColor unpainted = Area()->viewport()->palette().color(Area()->viewport()->backgroundRole());
    EXPECT_EQ(WidgetOf(*scroller)->grab().toImage().pixelColor(20, 150), unpainted);

    scroller->SetBackgroundColor(RGBColor{0, 0x8000, 0xFFFF});
    const QColor painted = WidgetOf(*scroller)->grab().toImage().pixelColor(20, 150);
    EXPECT_NE(painted, unpainted);
    // A channel has 16 bits in RGBColor and 8 in the picture: 0x8000 becomes 128 and 0xFFFF
    // becomes 255.
    EXPECT_EQ(painted.green(), 128);
    EXPECT_EQ(painted.blue(), 255);
}

TEST_F(QtScrollerViewHostTest, ClicksOnTheBackgroundAndTheMainPaneReachTheScrollingPane)
{
    MakeMain(40, 0, 1000, 100);
    scroller->ScrollTo(30, 0, false);

    // On the background itself.
    SendPress(Host().Document().Widget(), Qt::LeftButton, QPointF(100, 150));
    // On the main pane, which leaves its left clicks to the background.
    SendPress(WidgetOf(*main), Qt::LeftButton, QPointF(10, 20), Qt::NoModifier, true);

    ASSERT_EQ(main->clicks.size(), 2u);
    EXPECT_EQ(main->clicks[0].kind, 1);
    EXPECT_EQ(main->clicks[0].count, 1);
    // The document's 100 across lies 30 right of the pane's left edge
    // (70), whose bounds start at 30.
    EXPECT_EQ(main->clicks[0].where.h, 60);
    EXPECT_EQ(main->clicks[0].where.v, 150);
    EXPECT_EQ(main->clicks[1].count, 2);
    // This press was given in the pane's own coordinates, so only the scroll of 30 is added and
    // the pane's place at 40 plays no part.
    EXPECT_EQ(main->clicks[1].where.h, 10 + 30);
    EXPECT_EQ(main->clicks[1].where.v, 20);
}

TEST_F(QtScrollerViewHostTest, TheWheelScrollsByThreeLinesANotchOrByTheTouchpadsPixels)
{
    MakeMain(0, 0, 1000, 1000);
    const auto wheel = [&](QPoint pixels, QPoint angle) {
        QWheelEvent event(QPointF(50, 50), WidgetOf(*scroller)->mapToGlobal(QPointF(50, 50)), pixels, angle,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns, so the position can be read straight after.
        QCoreApplication::sendEvent(Area()->viewport(), &event);
    };
    long h = 0, v = 0;

    wheel(QPoint(), QPoint(0, -120));  // one notch down
    scroller->GetScrollPosition(&h, &v);
    EXPECT_EQ(h, 0);
    // Three lines of 16 points make 48. A negative angle scrolls down, so the position grows.
    EXPECT_EQ(v, 48);

    wheel(QPoint(-10, 7), QPoint(-120, 120));
    scroller->GetScrollPosition(&h, &v);
    // The pixel distances win over the angle sent with them: 0 + 10 = 10 across and 48 - 7 = 41
    // down. Going by the angle would have given 48 and 0.
    EXPECT_EQ(h, 10);
    EXPECT_EQ(v, 41);
}

TEST_F(QtScrollerViewHostTest, ScrollingRightMovesTheMainPanesContentButNotTheRowHeader)
{
    MakeMain(40, 0, 1000, 800);
    header = std::make_unique<HeaderView>(scroller.get());
    // The header joins after MakeMain, so the scroller is adjusted and the event loop run before
    // any pixel is read.
    scroller->AdjustScroll();
    Settle();

    const auto stripe = [](int imageX) { return (imageX / kStripe) % 2 == 0 ? QColor(Qt::red) : QColor(Qt::blue); };
    const auto check = [&](int scrolled) {
        const QImage image = WidgetOf(*scroller)->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("scrolled" + std::to_string(scrolled) + ".png")));
        for (int x : {0, 20, 38})
            for (int y : {5, 100})
                EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::green)) << x << ", " << y;
        // A screen x less the header's 40 plus the scroll gives the image x: 85 is 45, blue,
        // before the scroll and 165, red, after it. A scroll of 120 is three stripes, so each
        // point changes colour and content that stayed put would fail. The points keep off the
        // last column of a stripe, which is left unpainted.
        for (int x : {41, 75, 85, 118, 121, 158, 162, 250})
            EXPECT_EQ(image.pixelColor(x, 60), stripe(x - 40 + scrolled)) << x << " after " << scrolled;
    };

    check(0);
    // Scrolled through the pane but read back from the scroller, so both have to agree on the
    // position.
    main->ScrollTo(120, 0, true);
    long h = 0, v = 0;
    scroller->GetScrollPosition(&h, &v);
    ASSERT_EQ(h, 120);
    check(120);
}

TEST_F(QtScrollerViewHostTest, AClickThatTakesTheScrollerAwayEndsQuietly)
{
    MakeMain(40, 0, 1000, 100);
    QPointer<QWidget> background = Host().Document().Widget();
    main->onClick = [&] {
        // Detached first, main outlives the scroller, and its recorded clicks can still be read
        // after the press.
        main->DetachFromParent();
        scroller.reset();
    };

    SendPress(background, Qt::LeftButton, QPointF(100, 50));

    EXPECT_EQ(main->clicks.size(), 1u);
    DeleteReleasedWidgets();
    // A QPointer turns null when its widget is deleted, so this shows that the background went
    // with its scroller.
    EXPECT_TRUE(background.isNull());
}

TEST_F(QtScrollerViewHostTest, AScrollingViewWithoutAScrollerDrawsAndClicksFromItsBoundsOrigin)
{
    // A local view is destroyed when the test body ends, before the fixture puts the previous
    // factory back.
    StripedView view(nullptr, 0, 0, 200, 100, nullptr);
    view.ResizeImageTo(1000, 100, false);
    WidgetOf(view)->show();

    view.ScrollTo(40, 0, true);
    const QImage image = WidgetOf(view)->grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 50), QColor(Qt::blue));  // the image's 45
    EXPECT_EQ(image.pixelColor(45, 50), QColor(Qt::red));  // its 85

    SendPress(WidgetOf(view), Qt::LeftButton, QPointF(10, 20));
    ASSERT_EQ(view.clicks.size(), 1u);
    EXPECT_EQ(view.clicks[0].where.h, 50);
    EXPECT_EQ(view.clicks[0].where.v, 20);
}

}  // namespace
