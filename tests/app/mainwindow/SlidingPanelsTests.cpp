// The sliding strip of totals panels over the recording hosts: its image,
// the drags by its margins and the wheel, the slide from panel to panel,
// what it draws on screen and on paper, and what it hands its panels.

#include "app/mainwindow/ORVSlidingPanels.h"

#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPPrint.h"
#include "framework/ui/CPPaneHost.h"
#include "tests/framework/drawing/CPRecordingCursors.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives a strip of panels through its recording host and compares what it asks, draws, hands on
// and scrolls with lists of plain text. Drags from a margin and turns of the wheel both end in
// SetCurrentPanel, which slides with GoToPanel, and each scroll is noted by ScrolledBy. Panels lie
// side by side 492 pixels apart, so panel n is in place at scroll position (n - 1) * 492.
// Rectangles are written as top, left, bottom, right, and points as vertical, then horizontal.
std::string RectText(const Rect& r)
{
    return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
           std::to_string(r.right);
}

// A strip of `count` panels whose model follows every request at once, as
// the subclasses do, and which notes what it is asked and every scroll.
class TestStrip : public ORVSlidingPanels {
public:
    TestStrip(short count, short current, long width = 500, long height = 40)
        : ORVSlidingPanels(nullptr, nullptr, 1, 0, 0, width, height, 0), mCount(count), mCurrent(current)
    {
        // Virtual calls reach the overrides below only once the base is built, and mCount and
        // mCurrent are set by then too, so the strip is laid out here and starts on its current
        // panel.
        AdjustPanel();
    }

    short GetNbOfPanels() override { return mCount; }
    short GetCurrentPanel() override { return mCurrent; }
    short SetCurrentPanel(short panel) override
    {
        asked.push_back(panel);
        // Set before the slide, so that whatever asks for the current panel while the strip moves
        // gets the new one.
        mCurrent = panel;
        GoToPanel(panel, kSlideSteps);
        return panel;
    }
    void DrawPanel(CPGraphicEnv* env, short panel, Rect& rect) override
    {
        drawn.push_back(std::to_string(panel) + " " + RectText(rect));
        // Draws the first of two boxes, so one call gives one box that fills about half the panel.
        DrawTotalRectangle(env, rect, 1, 2);
    }
    void UpdatePanelCursor(short panel, Rect& rect, Point& where, Rect*) override
    {
        handed.push_back("cursor " + std::to_string(panel) + " " + RectText(rect) + " " + PointText(where));
    }
    void ClickInPanel(Point& where, short panel, Rect& rect, Point panelPoint, short button, short clicks,
                      short) override
    {
        handed.push_back("click " + std::to_string(panel) + " " + RectText(rect) + " " + PointText(where) + " " +
                         PointText(panelPoint) + " " + std::to_string(button) + " " + std::to_string(clicks));
    }
    bool GetPanelHelp(Point&, short panel, Rect&, Point& panelPoint, unsigned char* text, Rect*) override
    {
        handed.push_back("help " + std::to_string(panel) + " " + PointText(panelPoint));
        // A Pascal string: the length byte 5 and five letters, six bytes in all with no
        // terminator.
        std::memcpy(text, "\x05Solde", 6);
        return true;
    }
    void AddDragData(OpaqueDragRef*, void*, unsigned int type, unsigned int size, void* data, bool) override
    {
        // The leading 1 tells that the type was 'TEXT'. The size bounds the text, as the data
        // carries no terminator.
        dragData.push_back(std::to_string(type == 'TEXT') + " " + std::string(static_cast<char*>(data), size));
    }
    void ScrolledBy(short, short, bool) override
    {
        // Read after the scroll, so each entry is where that step arrived.
        positions.push_back(Position());
        fastWhileScrolling.push_back(IsFastDrawing());
    }

    short Position()
    {
        short h = 0, v = 0;
        GetScrollPosition(&h, &v);
        return h;
    }
    void SetDragText(const char* text)
    {
        // The length goes in the first byte and the text after it without a terminator, so text
        // must be short enough for mDragText.
        mDragText[0] = static_cast<unsigned char>(std::strlen(text));
        std::memcpy(mDragText + 1, text, mDragText[0]);
    }
    // The cast is unchecked and holds only while the strip's controller is a recording host.
    CPRecordingCustomViewHost& Host() { return *static_cast<CPRecordingCustomViewHost*>(GetCocoaController()); }

    std::vector<short> asked;
    std::vector<std::string> drawn;
    std::vector<std::string> handed;
    std::vector<std::string> dragData;
    std::vector<short> positions;  // after each scroll by a step
    std::vector<bool> fastWhileScrolling;

private:
    static std::string PointText(const Point& p) { return std::to_string(p.v) + "," + std::to_string(p.h); }

    short mCount;
    short mCurrent;
};

constexpr short kPitch = 492;  // a 500-pixel strip less the gap of 8

class SlidingPanelsTest : public ::testing::Test {
protected:
    // Grabs the strip by the left margin of its current panel, moves the
    // pointer by -`moved` in two moves (the strip follows, so the point
    // grabbed comes back under the pointer), then lets go.
    static void Drag(TestStrip& strip, short moved)
    {
        // Four pixels into the 8-pixel margin, in strip coordinates, so that the click starts a
        // drag rather than going to the panel.
        const short grabbed = static_cast<short>(strip.Position() + 4);
        // Halving drops the fraction and the second move takes the rest: 17 gives 8 then 9, and
        // -17 gives -8 then -9, so the sum is exactly `moved`.
        const short first = moved / 2;
        strip.Host().Click(env, Point{20, grabbed}, 1, 1, 0);
        strip.Host().DragTo(env, Point{20, static_cast<short>(grabbed - first)}, 0);
        // Measured from grabbed again, not from the first move: the strip has already followed by
        // `first`, which brought the grabbed point back under the pointer.
        strip.Host().DragTo(env, Point{20, static_cast<short>(grabbed - (moved - first))}, 0);
        strip.Host().Release(env, Point{20, grabbed}, 0);
    }

    static CPRecordingGraphicEnv env;
};

CPRecordingGraphicEnv SlidingPanelsTest::env;

TEST_F(SlidingPanelsTest, OnePanelFillsTheViewAndNeitherDragsNorTheWheelLeaveIt)
{
    TestStrip strip(1, 1);
    EXPECT_EQ(strip.GetImageWidth(), 500);
    EXPECT_EQ(strip.GetImageHeight(), 40);

    for (short moved : {40, -40}) {
        Drag(strip, moved);
        EXPECT_EQ(strip.Position(), 0) << moved;
    }
    // The wheel asks for the current panel less the delta, here 2 and then -1, and both are
    // brought back to 1. With the two drags that makes four requests, all for panel 1.
    strip.MouseWheel(&env, Point{20, 100}, true, -1, 0);
    strip.MouseWheel(&env, Point{20, 100}, true, 2, 0);
    EXPECT_EQ(strip.asked, (std::vector<short>{1, 1, 1, 1}));
    EXPECT_EQ(strip.Position(), 0);
}

TEST_F(SlidingPanelsTest, ADragOfMoreThanTwiceTheGapShowsTheNeighbourPanelAndLessSnapsBack)
{
    struct Case {
        short count;
        short from;
        short moved;  // positive: the strip is pulled to the left
        short shown;
    };
    // Twice the gap is 16, so 17 either way goes to the neighbour while 16 returns to panel 2. In
    // the last two cases the drag itself may pass the ends of the strip, to 984 + 40 = 1024 and to
    // -40, before the slide brings it back.
    const Case cases[] = {
        {3, 2, 17, 3}, {3, 2, -17, 1}, {3, 2, 16, 2}, {3, 2, -16, 2},
        {3, 3, 40, 3},  // nothing beyond the last panel
        {3, 1, -40, 1},  // nor before the first
    };
    for (const Case& c : cases) {
        TestStrip strip(c.count, c.from);
        Drag(strip, c.moved);
        ASSERT_FALSE(strip.positions.empty());
        // The strip followed the pointer before it slid.
        EXPECT_EQ(strip.positions[1], (c.from - 1) * kPitch + c.moved) << c.from << " " << c.moved;
        // One request for each drag, made on release, even when the panel stays the same.
        EXPECT_EQ(strip.asked, (std::vector<short>{c.shown})) << c.from << " " << c.moved;
        EXPECT_EQ(strip.Position(), (c.shown - 1) * kPitch) << c.from << " " << c.moved;
    }
}

TEST_F(SlidingPanelsTest, AClickOnAPanelIsHandedToItAndStartsNoDrag)
{
    TestStrip strip(3, 2);
    // At 592 the point lies past the margin of panel 2, which runs from 492 to 500, so the click
    // belongs to the panel and the moves after it scroll nothing.
    strip.Host().Click(env, Point{20, kPitch + 100}, 1, 2, 0);
    strip.Host().DragTo(env, Point{20, kPitch + 60}, 0);
    strip.Host().Release(env, Point{20, kPitch + 60}, 0);
    // The click's panel point is the given one less the pitch, 592 - 492 = 100, with the vertical
    // 20 unchanged; the 1 and 2 that end the text are the button and the clicks.
    EXPECT_EQ(strip.Position(), kPitch);
    EXPECT_TRUE(strip.asked.empty());
    // The frame inset by 8 and 6; the point as given, then back in the panel.
    EXPECT_EQ(strip.handed, (std::vector<std::string>{"click 2 6,8,34,492 20,592 20,100 1 2"}));
}

TEST_F(SlidingPanelsTest, TheWheelAsksForThePanelAgainstItsDeltaKeptWithinThePanels)
{
    struct Case {
        short from;
        long delta;
        short asked;
    };
    // The request is `from` less the delta, held between 1 and 3: 2 + 3 = 5 becomes 3, and 2 - 5 =
    // -3 becomes 1. A delta of 0 still asks for the current panel.
    const Case cases[] = {{2, -3, 3}, {2, 0, 2}, {2, 1, 1}, {2, 5, 1}, {3, -1, 3}};
    for (const Case& c : cases) {
        TestStrip strip(3, c.from);
        // The second turn starts from the panel the first one reached. These cases give the same
        // answer twice because each ends at a limit or has no delta; a case such as 1 with delta
        // -1 would ask for 2 and then 3.
        for (bool vertical : {true, false}) {
            strip.asked.clear();
            strip.MouseWheel(&env, Point{20, 100}, vertical, c.delta, 0);
            EXPECT_EQ(strip.asked, (std::vector<short>{c.asked})) << c.from << " " << c.delta;
        }
    }
}

TEST_F(SlidingPanelsTest, BoxesShareTheWidthTenPixelsApartTheRestAtTheRight)
{
    // The width is 100; two gaps of 10 leave 80, which is 26 for each of three boxes with 2 over.
    // The first box ends at 40 + 26 = 66 and the next starts at 76.
    const Rect across{5, 40, 25, 140};
    std::vector<std::string> boxes;
    for (short n = 1; n <= 3; ++n) {
        Rect box{};
        ORVSlidingPanels::GetNthRect(across, n, 3, &box);
        boxes.push_back(RectText(box));
    }
    // Widths of 26 at 0, 36 and 72 from the left; 2 pixels left at the right.
    EXPECT_EQ(boxes, (std::vector<std::string>{"5,40,25,66", "5,76,25,102", "5,112,25,138"}));
}

TEST_F(SlidingPanelsTest, TheSlideSpeedsUpThenBrakesOntoThePanelDrawingEachStep)
{
    TestStrip strip(3, 1);
    // Turned on first, so the test can see the slide switch it off for every step and put it back
    // at the end.
    strip.SetFastDrawing(true);
    const int displaysBefore = CPRecordingViewOf(strip)->DisplaysNow();

    strip.GoToPanel(3, 30);
    ASSERT_GT(strip.positions.size(), 2u);
    // Strictly greater: no step may stand still or go back, even where rounding makes the steps
    // small.
    for (std::size_t i = 1; i < strip.positions.size(); ++i)
        ASSERT_GT(strip.positions[i], strip.positions[i - 1]) << i;
    EXPECT_EQ(strip.positions.back(), 2 * kPitch);
    // Slow at first and near the end.
    EXPECT_LT(strip.positions[0], 30);
    EXPECT_EQ(strip.positions.back() - strip.positions[strip.positions.size() - 2], 1);
    // Each step is displayed at once; displays put off until later would leave this count short.
    EXPECT_EQ(CPRecordingViewOf(strip)->DisplaysNow() - displaysBefore, int(strip.positions.size()));
    EXPECT_EQ(strip.fastWhileScrolling, std::vector<bool>(strip.positions.size(), false));
    EXPECT_TRUE(strip.IsFastDrawing());

    // Emptied so that the next checks see only the way back.
    strip.positions.clear();
    strip.GoToPanel(1, 30);
    ASSERT_GT(strip.positions.size(), 2u);
    for (std::size_t i = 1; i < strip.positions.size(); ++i)
        ASSERT_LT(strip.positions[i], strip.positions[i - 1]) << i;
    EXPECT_EQ(strip.positions.back(), 0);

    // A panel beyond the strip ends the slide at its end.
    strip.GoToPanel(9, 30);
    // Panel 9 stops at panel 3, position 984, and -4 stops at panel 1, position 0.
    EXPECT_EQ(strip.Position(), 2 * kPitch);
    strip.GoToPanel(-4, 30);
    EXPECT_EQ(strip.Position(), 0);
}

TEST_F(SlidingPanelsTest, OnScreenEveryPanelIsDrawnOverTheBackgroundAndANewSizeLaysThemOutAgain)
{
    TestStrip strip(3, 2);
    // Three pitches and one closing margin, 3 * 492 + 8 = 1484.
    EXPECT_EQ(strip.GetImageWidth(), 3 * kPitch + 8);
    CPRecordingGraphicEnv screen;
    strip.Host().Draw(screen);
    // Panel n starts at (n - 1) * 492 + 8 and is 484 wide, so 16 pixels lie between panels only as
    // two margins of 8 would share them: 492 to 500 is the one gap between panels 1 and 2.
    EXPECT_EQ(strip.drawn, (std::vector<std::string>{"1 6,8,34,492", "2 6,500,34,984", "3 6,992,34,1476"}));
    const std::vector<std::string> pictures = screen.Calls({"DrawPicture"});
    // One picture for the background, then nine for the single box in each of the three panels.
    ASSERT_EQ(pictures.size(), 1u + 3 * 9);
    EXPECT_NE(pictures[0].find("slidingPanel_back.png"), std::string::npos);
    EXPECT_NE(pictures[0].find("0,0,40,1484"), std::string::npos);
    // Each panel's box in nine pieces with borders of 5: the top-left corner
    // of the first box of panel 1 (6,8,34,492 split in two).
    EXPECT_NE(pictures[1].find("slidingPanel_tl.png"), std::string::npos);
    EXPECT_NE(pictures[1].find("6,8,11,13"), std::string::npos);

    // The new pitch is 600 - 8 = 592. The strip has to stay on panel 2, so its position moves from
    // 492 to 592.
    CPRecordingViewOf(strip)->SetFrame(CPHostRect{0, 0, 600, 40});
    EXPECT_EQ(strip.GetImageWidth(), 3 * 592 + 8);
    EXPECT_EQ(strip.Position(), 592);
}

TEST_F(SlidingPanelsTest, PrintingDrawsOnlyTheCurrentPanelInAFramedPlacard)
{
    TestStrip strip(3, 2);
    CPPrintable printable;
    CPPrintFormat format;
    CPPrintHandler handler(printable, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, doc, format, 1, 1, 1);
    CPRecordingGraphicEnv paper;

    strip.PreparePrinting(doc, page);
    strip.PrintContents(doc, page, &paper, Rect{100, 50, 140, 550});
    strip.PrintingDone(doc);

    // Only panel 2 is drawn, placed in the paper's rectangle instead of at its offset in the
    // strip: 7 in from the top, 5 from the bottom and 6 from each side.
    EXPECT_EQ(strip.drawn, (std::vector<std::string>{"2 107,56,135,544"}));
    // Joined into one text so that a run of calls can be searched for as a whole and the places of
    // two calls compared.
    std::string log;
    for (const std::string& call : paper.Log())
        log += call + "|";
    // A placard over the whole rectangle framed in dark grey, then the
    // panel's box as a sub-placard.
    EXPECT_EQ(log.rfind("ClearGraphicMode()|", 0), 0u) << log;
    const std::size_t placard = log.find("Draw3DPlacardBackground(100,50,140,550,");
    const std::size_t frame =
        log.find("SetForeColor((39321,39321,39321))|FrameRect(100,50,140,550)|ClearGraphicMode()|");
    // The panel is 488 wide here; less the gap of 10 and halved, the first box is 239 wide and
    // ends at 56 + 239 = 295.
    const std::size_t box = log.find("Draw3DSubPlacardBackground(107,56,135,295,");
    ASSERT_NE(frame, std::string::npos) << log;
    ASSERT_NE(box, std::string::npos) << log;
    // This also catches a missing placard, since npos is greater than any place found.
    EXPECT_LT(placard, frame);
    EXPECT_LT(frame, box);
    EXPECT_TRUE(paper.Calls({"DrawPicture"}).empty());
}

TEST_F(SlidingPanelsTest, MarginsShowTheStripCursorAndTheRestIsTheCurrentPanels)
{
    CPRecordingCursors cursors;
    // Put back by hand at the end of the test. The checks in between are EXPECTs, which do not
    // leave the function; an ASSERT that failed would leave the program pointing at a local.
    CPDrawingPlatform* previous = CPSetDrawingPlatform(&cursors);
    TestStrip strip(3, 2);
    Rect area{};
    strip.UpdateCursor(Point{20, kPitch + 3}, &area);      // left margin
    // At 991 the point is one pixel short of panel 3, whose frame starts at 992.
    strip.UpdateCursor(Point{20, 2 * kPitch + 7}, &area);  // right margin
    EXPECT_EQ(cursors.cursors, std::vector<CPPlatformCursor>(2, CPPlatformCursor::Busy));
    EXPECT_TRUE(strip.handed.empty());

    // The first pixel inside the frame of panel 2, 492 + 8 = 500.
    strip.UpdateCursor(Point{20, kPitch + 8}, &area);
    unsigned char text[256] = {0};
    EXPECT_TRUE(strip.GetHelp(Point{20, kPitch + 108}, text, &area));
    EXPECT_EQ(text[0], 5);
    // The cursor's point has only the insets taken off, 20 - 6 = 14 and 500 - 8 = 492, so it still
    // counts from the start of the strip. The help's point has the pitch taken off too: 600 - 492
    // - 8 = 100.
    EXPECT_EQ(strip.handed, (std::vector<std::string>{"cursor 2 6,8,34,492 14,492", "help 2 14,100"}));
    EXPECT_EQ(cursors.cursors.size(), 2u);
    CPSetDrawingPlatform(previous);
}

TEST_F(SlidingPanelsTest, ADragCarriesTheDragTextAsTextWhenThereIsOne)
{
    TestStrip strip(2, 1);
    // With no drag text set nothing is added, not even an empty item.
    strip.FillDragData(nullptr, nullptr);
    EXPECT_TRUE(strip.dragData.empty());
    strip.SetDragText("1 234,56");
    strip.FillDragData(nullptr, nullptr);
    EXPECT_EQ(strip.dragData, (std::vector<std::string>{"1 1 234,56"}));

    CPRecordingGraphicEnv image;
    // The drag image is a plain frame around the rectangle given.
    strip.DrawDragItem(nullptr, Rect{0, 0, 10, 40}, nullptr, nullptr, &image);
    EXPECT_EQ(image.Calls({"FrameRect"}), (std::vector<std::string>{"FrameRect(0,0,10,40)"}));
}

}  // namespace
