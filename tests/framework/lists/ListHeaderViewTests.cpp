#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListHeaderView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// A header that reports a sort order when given one.
class SortedHeader : public CPListHeader {
public:
    CPListView* GetList() override { return nullptr; }
    bool GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2, bool* ascending2) override
    {
        if (!sorted)
            return false;
        *id = primary;
        *ascending = true;
        *id2 = secondary;
        *ascending2 = false;
        return true;
    }
    bool sorted = false;
    CPListHeaderColumnID primary = 0, secondary = 0;
};

// Counts 'LSTH' messages.
class HeaderMessageCount : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int, void*) override
    {
        count += message == kCPListHeaderMessage ? 1 : 0;
    }
    int count = 0;
};

// The mouse during tracking: each scripted position is one drag event,
// then the button is released.
class ScriptedMouse : public CPDrawingPlatform {
public:
    explicit ScriptedMouse(CPRecordingHostFactory& hosts) : mHosts(hosts) {}
    void SetCursor(CPPlatformCursor) override {}
    void PushCursor(CPPlatformCursor) override {}
    void PopCursor() override {}
    bool GetMainScreenFrame(double*, double*, double*, double*) override { return false; }
    bool WaitForLeftDragOrRelease() override
    {
        if (positions.empty())
            return false;
        mHosts.SetMouseLocation(positions.front(), 5);
        positions.pop_front();
        return true;
    }
    void GetMousePosition(double* x, double* y) override { mHosts.GetMouseLocation(x, y); }
    unsigned short GetFontNumber(const unsigned char*) override { return 0; }
    bool GetFontName(unsigned short, unsigned char*) override { return false; }

    std::deque<short> positions;

private:
    CPRecordingHostFactory& mHosts;
};

class Strip : public CPListHeaderView {
public:
    explicit Strip(CPListHeader* header) : CPListHeaderView(header, nullptr, nullptr, 1, 0, 0, 161, 20, 0) {}
    CPListView* GetListView() override { return nullptr; }
    short GetClickAction(Point, short, short, short) override { return action; }
    bool ShortClick(CPGraphicEnv*, unsigned int position, Point) override
    {
        shortClicks.push_back(position);
        return true;
    }
    short action = kCPShortClick;
    std::vector<unsigned int> shortClicks;
};

// Keeps the text rooms, the strings drawn and the primary flags.
class HeaderEnv : public CPRecordingGraphicEnv {
public:
    unsigned char* TruncString(unsigned char* s, short width, bool middle, bool ellipsis) override
    {
        rooms.push_back(width);
        return CPRecordingGraphicEnv::TruncString(s, width, middle, ellipsis);
    }
    void DrawLeftString(short h, short v, const unsigned char* s) override
    {
        strings.push_back(Bytes(s));
        CPRecordingGraphicEnv::DrawLeftString(h, v, s);
    }
    void Draw3DListHeaderBackground(const Rect& r, bool colour, bool active, bool primary, bool ascending,
                                    bool printing) override
    {
        backgrounds.push_back({r.left, r.right, primary ? 1 : 0});
        CPRecordingGraphicEnv::Draw3DListHeaderBackground(r, colour, active, primary, ascending, printing);
    }
    std::vector<short> rooms;
    std::vector<std::string> strings;
    std::vector<std::vector<int>> backgrounds;  // left, right, primary
};

// Date 40 (10..60), Libellé elastic 50, Pointage 30 (30..30), Solde 40
// (10..100): edges at 40, 90, 120 and 160; the strip is 161 wide, so a
// re-layout keeps these widths.
class HeaderViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousHosts = CPSetHostFactory(&hosts);
        previousPlatform = CPSetDrawingPlatform(&mouse);
        Build();
    }
    void TearDown() override
    {
        strip.reset();
        CPSetDrawingPlatform(previousPlatform);
        CPSetHostFactory(previousHosts);
    }
    // A fresh header and strip.
    void Build()
    {
        strip.reset();
        header = std::make_unique<SortedHeader>();
        header->AddColumn(1, true, 40, 10, 60, PStr("Date"), 0);
        header->AddColumn(2, true, 50, 10, 100, PStr("Libell\x8E"), kCPColumnElasticWidth);
        header->AddColumn(3, true, 30, 30, 30, PStr("Pointage"), 0);
        header->AddColumn(4, true, 40, 10, 100, PStr("Solde (EUR)"), 0);
        strip = std::make_unique<Strip>(header.get());
        messages.count = 0;
        header->AddListener(&messages, true);
    }

    short Wanted(unsigned int position)
    {
        CPListHeaderItem item;
        EXPECT_TRUE(header->GetColumn(position, &item));
        return item.wantedWidth;
    }
    std::vector<CPListHeaderColumnID> Order()
    {
        std::vector<CPListHeaderColumnID> ids;
        for (unsigned int p = 1; p <= header->GetNbOfColumns(); ++p)
            ids.push_back(header->ColumnToId(p));
        return ids;
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    ScriptedMouse mouse{hosts};
    CPDrawingPlatform* previousPlatform = nullptr;
    HeaderMessageCount messages;
    std::unique_ptr<SortedHeader> header;
    std::unique_ptr<Strip> strip;
    CPRecordingGraphicEnv env;
};

TEST_F(HeaderViewTest, DrawsVisibleColumnsWithSortRoomDisplayNamesAndImageTitles)
{
    header->sorted = true;
    header->primary = 1;
    header->secondary = 4;
    auto* stored = static_cast<CPListHeaderItem*>(header->GetColumns().ItemAddress(3));
    stored->style = kCPColumnImageTitle;

    HeaderEnv drawn;
    drawn.SetDefaultCharWidth(5);
    strip->DrawContents(&drawn, Rect{0, 0, 20, 161}, Rect{0, 0, 20, 161});
    // Cells are one pixel wider than their column; the primary column's
    // arrow takes 12 pixels, the secondary keeps its room; the image title
    // draws its background only.
    EXPECT_EQ(drawn.backgrounds, (std::vector<std::vector<int>>{{0, 41, 1}, {40, 91, 0}, {90, 121, 0}, {120, 161, 0}}));
    EXPECT_EQ(drawn.rooms, (std::vector<short>{41 - 8 - 12, 51 - 8, 41 - 8}));
    EXPECT_EQ(drawn.strings, (std::vector<std::string>{"Date", "Libell\x8E", "Solde"}));

    // Only the columns that meet the update rectangle.
    HeaderEnv part;
    strip->DrawContents(&part, Rect{0, 0, 20, 161}, Rect{0, 95, 20, 100});
    EXPECT_EQ(part.backgrounds, (std::vector<std::vector<int>>{{90, 121, 0}}));

    for (unsigned int p = 1; p <= 4; ++p)
        header->ShowColumn(p, false);
    HeaderEnv empty;
    strip->DrawContents(&empty, Rect{0, 0, 20, 161}, Rect{0, 0, 20, 161});
    EXPECT_TRUE(empty.backgrounds.empty());
    EXPECT_TRUE(empty.strings.empty());
}

TEST_F(HeaderViewTest, EdgesResizeOnlyColumnsThatMayChangeWidth)
{
    struct Case {
        short press;
        std::vector<short> drags;
        unsigned int column;  // the column whose width is checked
        short width;          // its wanted width afterwards
        bool broadcast;
    } const cases[] = {
        {38, {50, 70}, 1, 60, true},   // right edge of Date, clamped at its max
        {38, {2}, 1, 10, true},        // ... and at its min
        {41, {35}, 1, 34, true},       // left edge of Libellé: Date's edge follows the drag
        {38, {60, 38}, 1, 40, false},  // released at the starting width
        {38, {}, 1, 40, false},        // a click on the edge alone
        {88, {120}, 2, 50, false},     // elastic column
        {118, {140}, 3, 30, false},    // min equals max
        {121, {140}, 3, 30, false},    // ... from the next column's left edge
        {1, {30}, 1, 40, false},       // left edge of the first column
        {200, {30}, 4, 40, false},     // right of every column
    };
    for (const Case& c : cases) {
        Build();
        mouse.positions.assign(c.drags.begin(), c.drags.end());
        strip->ClickInside(&env, Point{5, c.press}, kCPClickPrimary, 1, 0);
        EXPECT_EQ(Wanted(c.column), c.width) << "press at " << c.press;
        EXPECT_EQ(messages.count > 0, c.broadcast) << "press at " << c.press;
    }
}

TEST_F(HeaderViewTest, CursorFollowsTheZones)
{
    const std::vector<std::pair<short, short>> cases = {
        {2, kCPHeaderMoveCursor},  // the first column has no left edge zone
        {20, kCPHeaderMoveCursor},   {38, kCPHeaderResizeCursor},  {41, kCPHeaderResizeCursor},
        {88, kCPHeaderArrowCursor},                                // elastic
        {91, kCPHeaderArrowCursor},  {118, kCPHeaderArrowCursor},  // min = max
        {121, kCPHeaderArrowCursor}, {158, kCPHeaderResizeCursor}, {300, kCPHeaderArrowCursor},
    };
    for (const auto& [h, cursor] : cases)
        EXPECT_EQ(strip->CursorAt(Point{5, h}), cursor) << "at " << h;

    auto* solde = static_cast<CPListHeaderItem*>(header->GetColumns().ItemAddress(4));
    solde->style = 0x1000;
    EXPECT_EQ(strip->CursorAt(Point{5, 140}), kCPHeaderArrowCursor);
}

TEST_F(HeaderViewTest, DroppedColumnsLandBesideTheColumnUnderTheMouse)
{
    struct Case {
        unsigned int column;
        std::vector<short> drags;
        bool hideLibelle;
        std::vector<CPListHeaderColumnID> order;
    } const cases[] = {
        {3, {65}, false, {1, 3, 2, 4}},   // on its left neighbour: before it
        {2, {105}, false, {1, 3, 2, 4}},  // on its right neighbour: after it
        {1, {105}, false, {2, 1, 3, 4}},  // further right: before the column there
        {1, {200}, false, {2, 3, 4, 1}},  // right of all columns: last
        {4, {200}, false, {1, 2, 3, 4}},  // the last column stays
        {1, {}, false, {1, 2, 3, 4}},     // released at once
        // A hidden column between them does not make the visible
        // neighbour any less the neighbour.
        {1, {55}, true, {2, 3, 1, 4}},
    };
    for (const Case& c : cases) {
        Build();
        if (c.hideLibelle)
            header->ShowColumn(2, false);
        messages.count = 0;
        mouse.positions.assign(c.drags.begin(), c.drags.end());
        strip->MoveColumn(&env, c.column, Point{5, static_cast<short>(header->ColumnOffset(c.column) + 5)});
        EXPECT_EQ(Order(), c.order) << "column " << c.column;
        if (c.order == std::vector<CPListHeaderColumnID>{1, 2, 3, 4}) {
            EXPECT_EQ(messages.count, 0);
        }
    }
}

TEST_F(HeaderViewTest, BodyClicksGoToTheHeaderAndDragsMoveTheColumn)
{
    EXPECT_TRUE(strip->ClickInside(&env, Point{5, 60}, kCPClickPrimary, 1, 0));
    EXPECT_EQ(strip->shortClicks, std::vector<unsigned int>{2});
    strip->action = kCPDragClick;
    mouse.positions = {140};
    strip->ClickInside(&env, Point{5, 20}, kCPClickPrimary, 1, 0);
    EXPECT_EQ(Order(), (std::vector<CPListHeaderColumnID>{2, 3, 1, 4}));
}

TEST_F(HeaderViewTest, PrintingLaysTheColumnsOutForThePaperThenForTheScreen)
{
    CPPrintFormat format;
    CPPrintHandler handler(*strip, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, doc, format, 1, 1, 1);
    HeaderEnv printed;
    strip->PrintContents(doc, page, &printed, Rect{0, 0, 20, 301});
    // The elastic column takes the paper's extra width.
    ASSERT_EQ(printed.backgrounds.size(), 4u);
    EXPECT_EQ(printed.backgrounds[1], (std::vector<int>{40, 231, 0}));
    EXPECT_FALSE(printed.Calls({"FrameRect"}).empty());
    EXPECT_EQ(header->ColumnOffset(3), 90);
    EXPECT_FALSE(strip->IsPrinting());
}

}  // namespace
