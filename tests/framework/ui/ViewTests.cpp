#include "tests/framework/ui/UiTestSupport.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/drawing/CPPrint.h"
#include "framework/ui/CPView.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

std::vector<short> Edges(Rect r)
{
    return {r.top, r.left, r.bottom, r.right};
}

class CountingView : public CPView {
public:
    using CPView::CPView;
    bool initSucceeds = true;
    int inits = 0;
    int cleanUps = 0;
    bool throwWhileDrawing = false;
    std::optional<std::pair<short, short>> imageSize;
    std::vector<std::vector<short>> drawn;
    std::vector<std::vector<short>> clicks;
    bool handlesClicks = true;
    std::vector<bool> painting;  // whether each drawing ran as a painting

    bool InitFastDrawingImage() override
    {
        ++inits;
        return initSucceeds;
    }
    void CleanUpFastDrawingImage() override { ++cleanUps; }
    void GetImageSize(short* width, short* height) override
    {
        if (imageSize)
            std::tie(*width, *height) = *imageSize;
    }
    void DrawContents(CPGraphicEnv*, Rect image, Rect area) override
    {
        painting.push_back(CPIsPainting());
        if (throwWhileDrawing)
            throw CPException(5);
        drawn.push_back(Edges(image));
        drawn.push_back(Edges(area));
    }
    bool ClickInside(CPGraphicEnv*, Point where, short kind, short count, short modifiers) override
    {
        clicks.push_back({where.v, where.h, kind, count, modifiers});
        if (throwWhileDrawing)
            throw CPException(5);
        return handlesClicks;
    }
};

class Views : public RecordingHostsTest {
protected:
    CPContainerView root{nullptr, nullptr, 0, 0, 0, 400, 300, 0};
    // 200 wide, 100 high.
    CountingView view{nullptr, &root, 1, 10, 10, 200, 100, 0};
};

TEST_F(Views, FastDrawingSwitchesOnceEachWay)
{
    EXPECT_FALSE(view.SetFastDrawing(true));
    EXPECT_TRUE(view.SetFastDrawing(true));
    EXPECT_EQ(view.inits, 1);
    EXPECT_TRUE(view.SetFastDrawing(false));
    EXPECT_FALSE(view.SetFastDrawing(false));
    EXPECT_EQ(view.cleanUps, 1);

    // An image that cannot be prepared leaves fast drawing off.
    view.initSucceeds = false;
    EXPECT_FALSE(view.SetFastDrawing(true));
    EXPECT_FALSE(view.SetFastDrawing(true));
    EXPECT_FALSE(view.IsFastDrawing());
    EXPECT_EQ(view.cleanUps, 1);
}

TEST_F(Views, StackFastDrawTurnsItOffForItsScopeOnly)
{
    for (bool before : {true, false}) {
        view.SetFastDrawing(before);
        {
            CPStackFastDrawView off(view);
            EXPECT_FALSE(view.IsFastDrawing());
        }
        EXPECT_EQ(view.IsFastDrawing(), before);
    }
}

TEST_F(Views, MousePositionsAgainstThePlainViewsClip)
{
    Rect clip;
    view.GetClipRect(&clip);
    EXPECT_EQ(Edges(clip), (std::vector<short>{0, 0, 100, 200}));

    struct Case {
        Point where;
        bool valid;
    };
    const Case cases[] = {
        {{0, 50}, false},   {{1, 1}, true},   {{99, 199}, true}, {{100, 50}, false},
        {{50, 200}, false}, {{50, 0}, false}, {{-1, 5}, false},
    };
    for (Case c : cases)
        EXPECT_EQ(view.IsValidMousePos(c.where), c.valid) << c.where.v << "," << c.where.h;

    Point outside{-5, 250};
    view.MakeValidMousePos(&outside);
    EXPECT_EQ(outside.v, 0);
    EXPECT_EQ(outside.h, 200);
    Point inside{30, 40};
    view.MakeValidMousePos(&inside);
    EXPECT_EQ(inside.v, 30);
    EXPECT_EQ(inside.h, 40);
}

TEST_F(Views, PrintingDrawsTheContentAndDropsAFailure)
{
    CPPrintFormat format;
    CPPrintHandler handler(view, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, doc, format, 1, 1, 1);
    CPRecordingGraphicEnv env;

    view.Print(doc, page, &env, Rect{0, 0, 50, 60});
    EXPECT_EQ(view.drawn, (std::vector<std::vector<short>>{{0, 0, 50, 60}, {0, 0, 50, 60}}));
    EXPECT_FALSE(view.IsPrinting());

    view.throwWhileDrawing = true;
    EXPECT_NO_THROW(view.Print(doc, page, &env, Rect{0, 0, 50, 60}));
    EXPECT_FALSE(view.IsPrinting());
}

TEST_F(Views, TheHostDrawsTheWholeImage)
{
    auto& host = static_cast<CPRecordingCustomViewHost&>(*view.GetCocoaController());
    CPRecordingGraphicEnv env;

    host.Draw(env);
    view.imageSize = std::pair<short, short>(2000, 1500);
    host.Draw(env);
    view.throwWhileDrawing = true;
    EXPECT_NO_THROW(host.Draw(env));

    EXPECT_EQ(view.drawn, (std::vector<std::vector<short>>{
                              {0, 0, 100, 200}, {0, 0, 100, 200}, {0, 0, 1500, 2000}, {0, 0, 1500, 2000}}));
}

TEST_F(Views, TheHostsDrawingIsAPaintingUntilItEndsHoweverItEnds)
{
    auto& host = static_cast<CPRecordingCustomViewHost&>(*view.GetCocoaController());
    CPRecordingGraphicEnv env;
    host.Draw(env);
    EXPECT_FALSE(CPIsPainting());
    view.throwWhileDrawing = true;
    host.Draw(env);
    EXPECT_FALSE(CPIsPainting());
    // A drawing made for printing is not the window system's painting.
    view.throwWhileDrawing = false;
    view.DrawContents(&env, Rect{0, 0, 100, 200}, Rect{0, 0, 100, 200});
    EXPECT_EQ(view.painting, (std::vector<bool>{true, true, false}));
}

TEST_F(Views, TheHostRoutesClicks)
{
    auto& host = static_cast<CPRecordingCustomViewHost&>(*view.GetCocoaController());
    CPRecordingGraphicEnv env;

    EXPECT_TRUE(host.Click(env, Point{3, 4}, 1, 2, 0x1000));
    EXPECT_TRUE(CPRecordingViewOf(view)->NeedsDisplay());
    host.SetHandleMouseDown(true);
    EXPECT_FALSE(host.Click(env, Point{3, 4}, 1, 1, 0));
    EXPECT_TRUE(host.Click(env, Point{5, 6}, 2, 1, 0));
    view.throwWhileDrawing = true;
    EXPECT_FALSE(host.Click(env, Point{7, 8}, 2, 1, 0));

    EXPECT_EQ(view.clicks, (std::vector<std::vector<short>>{{3, 4, 1, 2, 0x1000}, {5, 6, 2, 1, 0}, {7, 8, 2, 1, 0}}));
}

TEST_F(Views, DragNeverStartsOnThisPlatform)
{
    bool dragged = true;
    EXPECT_FALSE(view.Drag(Rect{}, Point{4, 9}, 0x0200, &dragged));
    EXPECT_FALSE(dragged);
    EXPECT_EQ(view.GetDragPoint().v, 4);
    EXPECT_EQ(view.GetDragPoint().h, 9);
    EXPECT_EQ(view.GetDragModifiers(), 0x0200);
}

TEST_F(Views, AnUnboundHostCallsNothing)
{
    auto doomed = std::make_unique<CountingView>(nullptr, &root, 2, 0, 0, 10, 10, 0x30);
    doomed.reset();
    root.ResizeBy(10, 10, true);  // no size change reaches the dead view
    EXPECT_EQ(root.GetSubPanesCount(), 1u);

    CPRecordingHostCore* host = CPRecordingHostOf(view);
    view.StartIdleTime(0);
    view.GetCocoaController()->SetCPPane(nullptr);
    EXPECT_FALSE(host->IsTimerRunning());
    EXPECT_FALSE(host->FireTimer());
    auto& platformView = *CPRecordingViewOf(view);
    platformView.SetFrame(CPHostRect{0, 0, 1, 1});
    auto& customHost = static_cast<CPRecordingCustomViewHost&>(*view.GetCocoaController());
    CPRecordingGraphicEnv env;
    EXPECT_FALSE(customHost.Click(env, Point{}, 1, 1, 0));
    customHost.Draw(env);
    EXPECT_TRUE(view.clicks.empty());
    EXPECT_TRUE(view.drawn.empty());
}

}  // namespace
