/*
 * Drives a list with a column header through drawing, copying, clicking and printing, and checks
 * what reaches the recording host and graphic environment. The fixture installs the recording host
 * factory and declares the columns before a test runs, then puts the earlier factory back. Cell
 * texts such as L4C3 carry their line and column, so an expected string shows which cell was drawn
 * or copied. The graphic environments note a call's arguments and then pass the call on to the
 * base class. Rows handed to the copy count from 0, while lines count from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/drawing/CPPrint.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// Makes a length-prefixed string in one of eight static buffers used in turn, so a returned
// pointer holds its text until the eighth call after it. The text may be 255 bytes at most, since
// its length has to fit the first byte.
const unsigned char* P(const char* text)
{
    static unsigned char buffers[8][256];
    static int next = 0;
    unsigned char* out = buffers[next++ % 8];
    out[0] = static_cast<unsigned char>(std::char_traits<char>::length(text));
    std::char_traits<char>::copy(reinterpret_cast<char*>(out + 1), text, out[0]);
    return out;
}

// Three columns of 40, 30 and 50 pixels; the second right-justified.
class ThreeColumns : public CPListHeader {
public:
    CPListView* GetList() override { return nullptr; }
    void CheckColumns() override
    {
        CheckColumn(1, false, true, 40, 10, 100, P("Date"), 0, 0);
        CheckColumn(2, false, true, 30, 10, 100, P("Montant"), 1, 0);
        CheckColumn(3, false, true, 50, 10, 100, P("Libellé"), 0, 0);
    }
};

class TextEnv : public CPRecordingGraphicEnv {
public:
    unsigned char* TruncString(unsigned char* s, short width, bool middle, bool ellipsis) override
    {
        rooms.push_back(width);
        return CPRecordingGraphicEnv::TruncString(s, width, middle, ellipsis);
    }
    void DrawRightString(short right, short v, const unsigned char* s) override
    {
        rightEdges.push_back(right);
        CPRecordingGraphicEnv::DrawRightString(right, v, s);
    }
    std::vector<short> rooms;
    std::vector<short> rightEdges;
};

class Register : public CPListWithHeaderView {
public:
    // The argument goes to the base class alone; the member that GetHeader returns stays null
    // until the test sets list.header.
    explicit Register(CPListHeader* header) : CPListWithHeaderView(nullptr, nullptr, 1, 0, 0, 300, 200, 0, header) {}
    CPListHeader* GetHeader() override { return header; }
    void GetLineString(long line, CPListHeaderColumnID columnId, unsigned char* text) override
    {
        const std::string cell = "L" + std::to_string(line) + "C" + std::to_string(columnId);
        text[0] = static_cast<unsigned char>(cell.size());
        std::char_traits<char>::copy(reinterpret_cast<char*>(text + 1), cell.data(), cell.size());
    }
    bool ClickInLineItem(long row, CPListHeaderColumnID columnId, Point point, bool, short) override
    {
        // point.h is kept as the list passes it, which lets a test check the shift into the cell's
        // own coordinates.
        clicks.push_back({row, columnId, point.h});
        return false;
    }
    CPListHeader* header = nullptr;
    std::vector<std::vector<long>> clicks;
};

class ListWithHeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // hosts lives in the fixture, so the installed pointer to it has to be replaced in
        // TearDown before the fixture dies.
        previous = CPSetHostFactory(&hosts);
        header.CheckColumns();
        list.header = &header;
        list.SetNbOfLines(5);
    }
    void TearDown() override { CPSetHostFactory(previous); }

    std::string Copied(const std::vector<long>& rows)
    {
        CPHandleStream out(true, true);
        CPTabCrStream tabs(&out, true);
        list.SelectionToTabCrStream(rows, tabs);
        const Handle handle = out;
        return std::string(reinterpret_cast<const char*>(*handle), out.GetLength());
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previous = nullptr;
    ThreeColumns header;
    Register list{&header};
};

TEST_F(ListWithHeaderTest, CellTextRoomAndRightJustification)
{
    TextEnv env;
    // The margins take 8 pixels from a cell of 13, leaving 5, but a cell of 12 gives its whole
    // width to the text.
    for (short width : {12, 13}) {
        env.rooms.clear();
        list.DrawLineItem(&env, 1, 1, Rect{0, 0, 20, width}, 0, false);
        ASSERT_EQ(env.rooms.size(), 1u);
        EXPECT_EQ(env.rooms[0], width == 12 ? 12 : 5);
    }
    // The cell ends at 160 and the text at 156, 4 pixels inside. The single entry also shows that
    // the left-justified draws above did not go through DrawRightString.
    list.DrawLineItem(&env, 1, 2, Rect{0, 100, 20, 160}, 1, false);
    EXPECT_EQ(env.rightEdges, std::vector<short>{156});
}

TEST_F(ListWithHeaderTest, CopiesVisibleColumnsAsTabbedLines)
{
    EXPECT_EQ(Copied({0}), "L1C1\tL1C2\tL1C3\r");
    header.ShowColumn(2, false);
    // Rows come out in the order asked, 3 before 1, and a hidden column takes its tab with it.
    EXPECT_EQ(Copied({3, 1}), "L4C1\tL4C3\rL2C1\tL2C3\r");

    header.MoveColumn(3, 1);
    ASSERT_TRUE(list.DoCommand(kCPDefaultColumnsCommand));
    EXPECT_EQ(Copied({0}), "L1C1\tL1C2\tL1C3\r");
    bool enabled = false;
    EXPECT_TRUE(list.GetCommandState(kCPDefaultColumnsCommand, &enabled, nullptr));
    EXPECT_TRUE(enabled);
}

TEST_F(ListWithHeaderTest, ClicksReachTheCellUnderThePoint)
{
    header.CalculateColumns(121);
    list.ClickInLine(2, Point{5, 45}, false, 0);
    // Past the last column the click is still delivered, with 0 as the column ID.
    list.ClickInLine(2, Point{5, 500}, false, 0);
    ASSERT_EQ(list.clicks.size(), 2u);
    EXPECT_EQ(list.clicks[0], (std::vector<long>{2, 2, 45 - header.ColumnOffset(2)}));
    EXPECT_EQ(list.clicks[1][1], 0);
}

TEST_F(ListWithHeaderTest, AFigureTooWideForThePaperPrintsWholeInASmallerType)
{
    // Three figure columns on paper too narrow for any of them: each figure
    // is drawn whole, in a type smaller than the line's, never as marks;
    // the screen keeps its marks.
    class Figures : public Register {
    public:
        using Register::Register;
        void GetLineString(long, CPListHeaderColumnID, unsigned char* text) override
        {
            // The hex escape ends at the minus sign, so the first byte is 16, the length of the
            // figure, and 17 bytes are copied without the terminating zero.
            std::memcpy(text, "\x10-123456789012.34", 17);
        }
    };
    class PrintEnv : public CPRecordingGraphicEnv {
    public:
        void DrawLeftString(short h, short v, const unsigned char* s) override
        {
            unsigned short font = 0, size = 0, mode = 0;
            unsigned char face = 0;
            GetTextStyle(&font, &size, &face, &mode);
            if (v > 20)  // the lines, under the titles
                drawn.push_back({Bytes(s), size});
            CPRecordingGraphicEnv::DrawLeftString(h, v, s);
        }
        std::vector<std::pair<std::string, unsigned short>> drawn;
    };
    Figures list{&header};
    list.header = &header;
    list.SetLineHeight(16);
    list.SetNbOfLines(2);
    // At 6 pixels a character and 8 of margins the 16-character figure needs 104 pixels, more than
    // the whole width of 101.
    const Rect paper{0, 0, 97, 101};
    CPPrintFormat format;
    CPPrintHandler handler(list, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, doc, format, 1, 1, 1);
    PrintEnv env;
    list.Print(doc, page, &env, paper);
    ASSERT_EQ(env.drawn.size(), 6u) << "three cells a line";
    for (const auto& [text, size] : env.drawn) {
        EXPECT_EQ(text, "-123456789012.34");
        EXPECT_LT(size, 12);
    }

    TextEnv screen;
    header.CalculateColumns(101);
    list.DrawLineItem(&screen, 1, 2, Rect{0, 0, 16, 30}, 1, false);
    ASSERT_FALSE(screen.Calls({"DrawRightString"}).empty());
    EXPECT_EQ(screen.Calls({"DrawRightString"}).back().find("-123"), std::string::npos) << "marks on screen";
}

}  // namespace

namespace {

TEST_F(ListWithHeaderTest, CornerViewDrawsItsPictureAndLeavesTheCorner)
{
    // The cast to a reference throws if the host is not the recording one, so the test cannot go
    // on with a wrong host.
    auto& recording = dynamic_cast<CPRecordingListViewHost&>(*list.Host());
    {
        // The inner block sets the view's lifetime: once built, its pane is the host's corner
        // view, and its destructor has run by the time CornerView is read again.
        CPListWithHeaderDisplayView corner(&list, nullptr, nullptr, 2, 0, 0, 0, 0, 0);
        EXPECT_EQ(recording.CornerView(), corner.GetPlatformPane());
        CPRecordingGraphicEnv env;
        corner.DrawContents(&env, Rect{0, 0, 16, 16}, Rect{0, 0, 16, 16});
        const std::vector<std::string> pictures = env.Calls({"DrawPicture"});
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_NE(pictures[0].find("list_display.tiff"), std::string::npos) << pictures[0];
    }
    EXPECT_EQ(recording.CornerView(), nullptr);
}

TEST_F(ListWithHeaderTest, PrintsTitlesThenLinesInThePapersColumns)
{
    // Texts are kept as "text@h,v". Cells of the middle column are right-justified and go through
    // DrawRightString, so they do not show up here.
    class PrintEnv : public CPRecordingGraphicEnv {
    public:
        void DrawLeftString(short h, short v, const unsigned char* s) override
        {
            texts.push_back(Bytes(s) + "@" + std::to_string(h) + "," +
                            std::to_string(v));
            CPRecordingGraphicEnv::DrawLeftString(h, v, s);
        }
        std::vector<std::string> texts;
    };

    header.CalculateColumns(101);  // the screen squeezes the columns
    const short screenOffset = header.ColumnOffset(3);
    // Unsqueezed, the third column starts at 40 + 30 = 70. This check makes sure the screen really
    // did squeeze the columns, without which the last expectation would prove little.
    ASSERT_NE(screenOffset, 70);
    list.SetLineHeight(16);
    list.SetNbOfLines(12);
    const Rect paper{0, 0, 97, 301};
    short across = 0, down = 0;
    bool acrossFirst = true;
    list.Paginate(paper, &across, &down, &acrossFirst);
    EXPECT_EQ(down, 3);  // (97 - 18) / 16 = 4 lines a page

    CPPrintFormat format;
    CPPrintHandler handler(list, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 3, 1, 3);
    CPPrintPage page(session, doc, format, 1, 1, 1);
    PrintEnv env;
    list.PrintContents(doc, page, &env, paper);

    // Titles in the lines' style, baseline 4 above the strip's bottom; the
    // lines under the strip, with the paper's widths (40, then 50 for the
    // middle column's title and texts, 6 pixels a character and 8 of
    // margins, taken from the last, which has room to spare), as many as
    // Paginate counted on the page.
    const std::vector<std::string> expected = {
        "Date@4,14", "Libell\xC3\xA9@94,14", "L1C1@5,29", "L1C3@95,29", "L4C1@5,77", "L4C3@95,77"};
    // L1 has its baseline at 29 and L4 at 29 + 3 x 16 = 77. The search leaves the order of the
    // draws open.
    for (const std::string& text : expected)
        EXPECT_NE(std::find(env.texts.begin(), env.texts.end(), text), env.texts.end()) << text;
    EXPECT_EQ(
        std::count_if(env.texts.begin(), env.texts.end(), [](const std::string& t) { return t.rfind("L5", 0) == 0; }),
        0);
    // The frame goes down to 96, the paper's height less one, although the fourth line ends at 18
    // + 4 x 16 = 82.
    const std::vector<std::string> frames = env.Calls({"FrameRect"});
    ASSERT_FALSE(frames.empty());
    EXPECT_NE(frames.back().find("17,0,96,301"), std::string::npos) << frames.back();
    // The screen keeps its own widths.
    EXPECT_EQ(header.ColumnOffset(3), screenOffset);
}

}  // namespace
