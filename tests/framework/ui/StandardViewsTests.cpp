// The standard views on the recording hosts and the recording drawing
// environment (fake metrics: the ascent is three quarters of the size).

#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/UiTestSupport.h"

#include "framework/drawing/CPPrint.h"
#include "framework/ui/CPStandardViews.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class StandardViews : public RecordingHostsTest {
protected:
    CPContainerView root{nullptr, nullptr, 1, 0, 0, 800, 600, 0};

    // The lines drawn and the size they were drawn at.
    std::vector<std::string> DrawMessage(CPMessageView& view, unsigned short* size = nullptr)
    {
        CPRecordingGraphicEnv env;
        static_cast<CPRecordingCustomViewHost&>(*view.GetCocoaController()).Draw(env);
        if (size)
            *size = env.GetTextSize();
        return env.Calls({"DrawJustifString"});
    }
};

TEST_F(StandardViews, TheMessageShrinksBelowTheReferenceWidthButNotUnder14)
{
    struct Case {
        long width;
        unsigned short nominal;
        short reference;
        unsigned short drawn;
    };
    const Case cases[] = {
        {200, 24, 400, 14},  // 12, raised to 14
        {600, 24, 400, 24},  // wider than the reference: nominal
        {400, 24, 400, 24},  // at the reference
        {300, 24, 400, 18},  // 24 * 300 / 400
        {0, 24, 400, 14},    //
        {100, 12, 400, 12},  // never larger than in a wide panel
        {100, 30, 0, 30},    // no reference width: nominal
    };
    for (const Case& c : cases) {
        CPMessageView view(nullptr, &root, 2, 0, 0, c.width, 100, 0, c.nominal, c.reference,
                           PStr("Aucune op\x8Eration"));
        CPRecordingGraphicEnv env;
        static_cast<CPRecordingCustomViewHost&>(*view.GetCocoaController()).Draw(env);
        EXPECT_EQ(env.Calls({"SetTextStyle"}),
                  std::vector<std::string>{"SetTextStyle(0," + std::to_string(c.drawn) + ",0,1)"})
            << c.width << " " << c.nominal << " " << c.reference;
        EXPECT_EQ(view.TextSizeForWidth(static_cast<short>(c.width)), c.drawn);
    }
}

TEST_F(StandardViews, TheMessageDrawsUpToThreeCentredLines)
{
    struct Case {
        std::string message;
        long height;
        std::vector<std::string> lines;
    };
    // Size 20, wide enough: one line on the middle, two at 0.75 of the size
    // around it, three 1.5 sizes apart.
    const Case cases[] = {
        {"Seul", 100, {"DrawJustifString(3,0,600,3,50,50,\"Seul\")"}},
        {"Un\rDeux", 100, {"DrawJustifString(3,0,600,3,35,35,\"Un\")", "DrawJustifString(3,0,600,3,65,65,\"Deux\")"}},
        {"A\rB\rC\rD",
         100,
         {"DrawJustifString(3,0,600,3,20,20,\"A\")", "DrawJustifString(3,0,600,3,50,50,\"B\")",
          "DrawJustifString(3,0,600,3,80,80,\"C\rD\")"}},
        // A leading return leaves an empty first line (nothing to draw).
        {"\rSuite", 100, {"DrawJustifString(3,0,600,3,35,35,\"\")", "DrawJustifString(3,0,600,3,65,65,\"Suite\")"}},
        // Odd height: the centre is cut toward zero, and so is each y.
        {"X\rY", 41, {"DrawJustifString(3,0,600,3,5,5,\"X\")", "DrawJustifString(3,0,600,3,35,35,\"Y\")"}},
    };
    for (const Case& c : cases) {
        CPMessageView view(nullptr, &root, 2, 0, 0, 600, c.height, 0, 20, 400, PStr(c.message));
        EXPECT_EQ(DrawMessage(view), c.lines) << c.message;
    }
}

TEST_F(StandardViews, TheMessagePanelIsGreyWithWhiteTextAndResetsTheModes)
{
    CPMessageView view(nullptr, &root, 2, 0, 0, 600, 100, 0, 24, 400, nullptr);
    EXPECT_EQ(view.GetMessage()[0], 0);  // a null message is an empty one
    view.SetMessage(PStr("Bonjour"));

    CPRecordingGraphicEnv env;
    static_cast<CPRecordingCustomViewHost&>(*view.GetCocoaController()).Draw(env);
    EXPECT_EQ(env.Calls({"SetForeColor", "PaintRect", "SetTextStyle", "DrawLeftString", "ClearGraphicMode"}),
              (std::vector<std::string>{
                  "SetForeColor((56797,56797,56797))", "PaintRect(0,0,100,600)", "SetForeColor((65535,65535,65535))",
                  "SetTextStyle(0,24,0,1)",
                  "DrawLeftString(279,62,\"Bonjour\")",  // 7 characters of 6
                  "ClearGraphicMode()",
                  "SetForeColor((0,0,0))",  // the scheme's colours again
              }));
}

TEST_F(StandardViews, HeaderAndPlacardDrawTheirBackgroundsAndRefreshOnActivation)
{
    CPWindowHeaderView header(nullptr, &root, 2, 0, 0, 300, 30, 0);
    CPPlacardView placard(nullptr, &root, 3, 0, 30, 120, 15, 0);

    CPRecordingGraphicEnv env;
    static_cast<CPRecordingCustomViewHost&>(*header.GetCocoaController()).Draw(env);
    static_cast<CPRecordingCustomViewHost&>(*placard.GetCocoaController()).Draw(env);
    EXPECT_EQ(env.Calls({"Draw3DWindowHeaderBackground", "Draw3DPlacardBackground"}),
              (std::vector<std::string>{"Draw3DWindowHeaderBackground(0,0,30,300,true,true)",
                                        "Draw3DPlacardBackground(0,0,15,120,true,true,false)"}));

    // Printed on a page without colour: the flags follow the page.
    CPPrintFormat format;
    CPPrintHandler handler(placard, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, doc, format, 1, 1, 1);
    env.ClearLog();
    placard.Print(doc, page, &env, Rect{0, 0, 15, 120});
    EXPECT_EQ(env.Calls({"Draw3DPlacardBackground"}),
              std::vector<std::string>{"Draw3DPlacardBackground(0,0,15,120,false,true,true)"});

    for (CPPane* pane : std::vector<CPPane*>{&header, &placard}) {
        CPRecordingView& view = *CPRecordingViewOf(*pane);
        view.ClearNeedsDisplay();
        pane->Activated();
        EXPECT_TRUE(view.NeedsDisplay());
        view.ClearNeedsDisplay();
        pane->Deactivated();
        EXPECT_TRUE(view.NeedsDisplay());
    }
}

TEST_F(StandardViews, PicturesAreDrawnOverTheWholeView)
{
    CPWindowBottomView bottom(nullptr, &root, 2, 10, 500, 400, 22, 0);
    CPImageView image(PStr("logo.png"), nullptr, &root, 3, 20, 30, 64, 48, 0);
    CPImageView unnamed(nullptr, nullptr, &root, 4, 0, 0, 64, 48, 0);

    CPRecordingGraphicEnv env;
    for (CPPane* pane : std::vector<CPPane*>{&bottom, &image, &unnamed})
        static_cast<CPRecordingCustomViewHost&>(*pane->GetCocoaController()).Draw(env);
    // Always from (0, 0), whatever the view's place; no name draws nothing.
    EXPECT_EQ(env.Calls({"DrawPicture"}), (std::vector<std::string>{"DrawPicture(\"window_bottom.tiff\",0,0,22,400)",
                                                                    "DrawPicture(\"logo.png\",0,0,48,64)"}));

    CPRecordingView& view = *CPRecordingViewOf(bottom);
    view.ClearNeedsDisplay();
    bottom.Deactivated();
    EXPECT_TRUE(view.NeedsDisplay());
}

TEST_F(StandardViews, ABoxHoldsItsPanesInItsContentArea)
{
    CPBoxView untitled(nullptr, &root, 2, 0, 0, 200, 100, 0, kCPSecondaryBox, nullptr);
    auto& untitledHost = static_cast<CPRecordingBoxViewHost&>(*untitled.GetCocoaController());
    EXPECT_EQ(untitledHost.TitleSettings(), 0);  // the platform's default stays
    EXPECT_EQ(untitledHost.Type(), 2);

    CPBoxView box(nullptr, &root, 3, 10, 10, 200, 100, 0, 0, PStr("Solde"));
    auto& host = static_cast<CPRecordingBoxViewHost&>(*box.GetCocoaController());
    EXPECT_EQ(host.Title(), "Solde");
    box.SetTitle(PStr(""));
    EXPECT_EQ(host.Title(), "");
    EXPECT_EQ(host.TitleSettings(), 2);
    box.SetTextSize(11);
    EXPECT_EQ(host.FontSize(), 11);

    // The content area, moved inside the box as a platform with a title line
    // would place it.
    host.ContentView().SetFrame(CPHostRect{6.7, 18.2, 187.9, 75.5});
    Rect content;
    box.GetContainerFrame(&content);
    EXPECT_EQ((std::vector<short>{content.top, content.left, content.bottom, content.right}),
              (std::vector<short>{18, 6, 93, 194}));

    CPView inside(nullptr, &box, 5, 4, 2, -1, -1, 0);
    EXPECT_EQ(CPRecordingViewOf(inside)->Superview(), &host.ContentView());
    const CPHostRect frame = FrameOf(inside);
    EXPECT_EQ(frame.width, 188 - 4);
    EXPECT_EQ(frame.height, 75 - 2);
}

class TabViews : public StandardViews {
protected:
    struct CountingTabView : CPTabView {
        using CPTabView::CPTabView;
        int changes = 0;
        void HandleSelectionChanged() override { ++changes; }
    };

    CountingTabView tabs{nullptr, &root, 2, 0, 0, 300, 200, 0};
    CPView first{nullptr, &tabs, 10, 0, 0, -1, -1, 0};
    CPView second{nullptr, &tabs, 20, 5, 5, 50, 40, 0};

    std::vector<long> Ids()
    {
        std::vector<long> ids;
        for (short n = 1; n <= tabs.GetNbOfTabItems(); ++n)
            ids.push_back(tabs.GetNthTabItem(n));
        return ids;
    }
    const CPRecordingTabViewHost& Host() { return static_cast<CPRecordingTabViewHost&>(*tabs.GetCocoaController()); }
};

TEST_F(TabViews, SubPanesGetUntitledTabsFoundByIdAndPosition)
{
    EXPECT_EQ(Ids(), (std::vector<long>{10, 20}));
    EXPECT_EQ(Host().TabItemTitle(10), "");
    EXPECT_EQ(tabs.GetNthTabItem(2), 20);
    EXPECT_EQ(tabs.GetNthTabItem(3), 0);
    EXPECT_EQ(tabs.GetTabItemIndex(20), 2);
    EXPECT_EQ(tabs.GetTabItemIndex(30), 0);

    // Each pane is in the page of its tab, the first filling the content.
    EXPECT_EQ(CPRecordingViewOf(second)->Superview(), tabs.GetContainerPlatformPane(20));
    EXPECT_EQ(tabs.GetContainerPlatformPane(99), nullptr);
    Rect content;
    tabs.GetContainerFrame(&content);
    EXPECT_EQ((std::vector<short>{content.top, content.left, content.bottom, content.right}),
              (std::vector<short>{24, 0, 200, 300}));
    EXPECT_EQ(FrameOf(first).width, 300);
    EXPECT_EQ(FrameOf(first).height, 176);

    EXPECT_TRUE(tabs.InsertTabItem(30, 20, PStr("X")));
    EXPECT_EQ(Ids(), (std::vector<long>{10, 30, 20}));
    EXPECT_EQ(Host().TabItemTitle(30), "X");
    EXPECT_FALSE(tabs.InsertTabItem(40, 99, PStr("Y")));
    EXPECT_EQ(tabs.GetNbOfTabItems(), 3);

    PStr title(
        "D\x8E"
        "penses");
    EXPECT_EQ(tabs.SetTabItemTitle(20, title), static_cast<unsigned char*>(title));
    EXPECT_EQ(Host().TabItemTitle(20),
              "D\x8E"
              "penses");
    tabs.SetTabItemTitle(99, PStr("Perdu"));  // no such tab: nothing

    tabs.AddTabItem(50, nullptr);
    EXPECT_EQ(Ids(), (std::vector<long>{10, 30, 20, 50}));
    EXPECT_FALSE(tabs.RemoveTabItem(99));
    EXPECT_TRUE(tabs.RemoveTabItem(30));
    EXPECT_EQ(Ids(), (std::vector<long>{10, 20, 50}));
}

TEST_F(TabViews, EachSelectionChangeIsHandledOnce)
{
    EXPECT_EQ(tabs.changes, 1);  // the first tab came to the front
    EXPECT_EQ(tabs.GetSelectedTabItem(), 10);

    tabs.SelectTabItem(20);
    EXPECT_EQ(tabs.changes, 2);
    EXPECT_EQ(tabs.GetSelectedTabItem(), 20);
    tabs.SelectTabItem(20);  // already in front
    tabs.SelectTabItem(99);  // no such tab
    EXPECT_EQ(tabs.changes, 2);
    EXPECT_EQ(tabs.GetSelectedTabItem(), 20);

    // By the user, through the host.
    static_cast<CPRecordingTabViewHost&>(*tabs.GetCocoaController()).SelectTabItemWithID(10);
    EXPECT_EQ(tabs.changes, 3);

    // Removing the front tab brings another one.
    tabs.RemoveTabItem(10);
    EXPECT_EQ(tabs.changes, 4);
    EXPECT_EQ(tabs.GetSelectedTabItem(), 20);
}

TEST_F(TabViews, AFailingHandlerDoesNotReachThePlatform)
{
    struct ThrowingTabView : CPTabView {
        using CPTabView::CPTabView;
        void HandleSelectionChanged() override { throw 1; }
    };
    ThrowingTabView throwing(nullptr, &root, 3, 0, 0, 100, 100, 0);
    throwing.AddTabItem(1, PStr("Un"));
    EXPECT_NO_THROW(throwing.AddTabItem(2, PStr("Deux")));
    EXPECT_NO_THROW(throwing.SelectTabItem(2));
    EXPECT_EQ(throwing.GetSelectedTabItem(), 2);
}

}  // namespace
