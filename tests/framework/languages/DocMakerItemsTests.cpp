// Text, document and picture items of document descriptions.

#include "tests/framework/languages/DocMakerTestSupport.h"

#include "framework/languages/CPDocMakerItems.h"
#include "framework/persistence/CPFilePack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by the text and picture tests directly, and by the document tests through DocItemTest.
class DocMakerItemsTest : public DocMakerTest {
protected:
    // The calls a text line draws.
    std::vector<std::string> TextCalls(const std::string& description)
    {
        // One text item gives exactly these three calls in this order, so the tests read the style
        // at index 0, the colour at 1 and the drawing at 2.
        return Calls(MakeDoc(description), {"SetTextStyle", "SetForeColor", "DrawJustifString"});
    }
};

TEST_F(DocMakerItemsTest, TextPlacesOneLineInItsBox)
{
    const Rect page = CPPrintFormat().GetDrawingRect();
    // The names ending in _R and _B measure inwards from the page's right and bottom edges, so
    // RIGHT_R=20 expects the right edge less 20.
    const std::string right = std::to_string(page.right - 20);
    const std::string bottom = std::to_string(page.bottom - 5);
    // The arguments drawn are horizontal justification, left, right, vertical justification, top,
    // bottom and text. HPOS=100 sets left and right both to 100. In the last case LEFT_R then
    // moves only the left side, "x" counting as 0, while right stays 7. An unknown word such as
    // "nowhere" keeps the justification already set, and quotes protect the comma in "a, b".
    const struct {
        const char* options;
        std::string drawn;
    } cases[] = {
        {"TEXT=Total,HPOS=100,VPOS=200", "DrawJustifString(1,100,100,2,200,200,\"Total\")"},
        {"TEXT=Total,LEFT=10,RIGHT_R=20,TOP=30,BOTTOM_B=5,HJUSTIF=center,VJUSTIF=Top",
         "DrawJustifString(3,10," + right + ",1,30," + bottom + ",\"Total\")"},
        {"TEXT=Total,HJUSTIF=full,VJUSTIF=full,HJUSTIF=nowhere", "DrawJustifString(4,0,0,4,0,0,\"Total\")"},
        {"TEXT=\"a, b\",hpos=7,LEFT_R=x", "DrawJustifString(1," + std::to_string(page.right) + ",7,2,0,0,\"a, b\")"},
    };
    for (const auto& c : cases) {
        const auto calls = TextCalls(std::string("TEXT\t") + c.options + "\n");
        // Fatal on failure, because the third call is read next.
        ASSERT_EQ(calls.size(), 3u) << c.options;
        EXPECT_EQ(calls[2], c.drawn) << c.options;
    }
}

TEST_F(DocMakerItemsTest, TextStyleFontSizeFaceAndColour)
{
    // A text's own options win over its style: in the third case SIZE=<S> gives 9 instead of 18,
    // while the blue of the style remains. The face adds up, so IU is 2 + 4 = 6. Style names match
    // in any case ("t" finds "T"). A style without FONT gives font 3, but a text with no style, or
    // an unknown one, gets font 0.
    const struct {
        const char* description;
        const char* style;
        const char* color;
    } cases[] = {
        {"TEXT\tTEXT=x\n", "SetTextStyle(0,12,0,1)", "SetForeColor((0,0,0))"},
        {"STYLE\tNAME=T,FONT=Arial,SIZE=18,FACE=B,COLOR=blue\nTEXT\tTEXT=x,STYLE=t\n", "SetTextStyle(5,18,1,1)",
         "SetForeColor((0,0,54272))"},
        {"STYLE\tNAME=T,SIZE=18,COLOR=blue\nSET\tNAME=S,VALUE=9\nTEXT\tTEXT=x,STYLE=T,SIZE=<S>,FACE=IU,FONT=Geneva\n",
         "SetTextStyle(3,9,6,1)", "SetForeColor((0,0,54272))"},
        // A style's variables are read when a text is drawn with it.
        {"SET\tNAME=S,VALUE=10\nSTYLE\tNAME=T,SIZE=<S>\nSET\tNAME=S,VALUE=20\nTEXT\tTEXT=x,STYLE=T\n",
         "SetTextStyle(3,20,0,1)", "SetForeColor((0,0,0))"},
        {"STYLE\tNAME=T,COLOR=blue\nTEXT\tTEXT=x,STYLE=T,COLOR=12\n", "SetTextStyle(3,12,0,1)",
         "SetForeColor((0,0,0))"},
        {"SET\tNAME=C,VALUE=red\nTEXT\tTEXT=x,COLOR=<C>,STYLE=Unknown\n", "SetTextStyle(0,12,0,1)",
         "SetForeColor((56683,2242,1698))"},
    };
    for (const auto& c : cases) {
        const auto calls = TextCalls(c.description);
        ASSERT_EQ(calls.size(), 3u) << c.description;
        EXPECT_EQ(calls[0], c.style) << c.description;
        EXPECT_EQ(calls[1], c.color) << c.description;
    }
}

// Documents are found in the description's folder; the fake service reads
// the files it was told of as one-page PDFs.
class DocItemTest : public DocMakerItemsTest {
protected:
    void SetUp() override
    {
        DocMakerItemsTest::SetUp();
        std::filesystem::create_directories(root / "A" / "B");
        Write(root / "logo.pdf", "%PDF-1.4 logo");
        Write(root / "A" / "B" / "x.pdf", "%PDF-1.4 x");
        Write(root / "notpdf.dat", "plain text");
        Write(root / "unnamed", "%PDF-1.4 without extension");
        // The keys are bare file names, without folders. "notpdf.dat" is registered although its
        // bytes are plain text, so when it is not drawn, the refusal comes from its content and
        // not from a service that doesn't know it.
        pdf.pdfs["logo.pdf"] = CPPdfBox{0, 0, 80, 40};
        pdf.pdfs["x.pdf"] = CPPdfBox{0, 0, 30, 30};
        pdf.pdfs["notpdf.dat"] = CPPdfBox{0, 0, 30, 30};
        pdf.pdfs["unnamed"] = CPPdfBox{0, 0, 10, 20};
    }
    // The tiles drawn, as "top,left,bottom,right".
    std::vector<std::string> Tiles(const std::string& options)
    {
        std::vector<std::string> tiles;
        for (const std::string& call : Calls(MakeDoc("DOC\t" + options + "\n"), {"DrawDocument"})) {
            // Skips the first argument up to its comma, and the length leaves out the closing
            // bracket, so only the four edges remain.
            const std::size_t rect = call.find(",") + 1;
            tiles.push_back(call.substr(rect, call.size() - rect - 1));
        }
        return tiles;
    }
};

TEST_F(DocItemTest, TilesRepeatAcrossTheArea)
{
    const Rect area = CPPrintFormat().GetDrawingRect();
    // The literal positions below, such as 0, 20 and 100, rest on this left edge.
    ASSERT_EQ(area.left, 20);
    const std::string top = std::to_string(area.top);
    const std::string below = std::to_string(area.top + 50);
    // Tiles start at the area's left edge plus the offset; the last one may
    // start on the right edge itself.
    const auto tiles = Tiles("FILE=logo.pdf,WIDTH=100,HEIGHT=50,HNBR=INF,HPOS=-20");
    // The offset -20 cancels the left edge of 20, so tiles start at 0, 100 and so on to 500. The
    // added 1 counts the tile at 0 and also covers one that starts exactly on the right edge.
    ASSERT_EQ(tiles.size(), std::size_t((area.right - 0) / 100 + 1));
    EXPECT_EQ(tiles.front(), top + ",0," + below + ",100");
    EXPECT_EQ(tiles.back(), top + ",500," + below + ",600");

    // The tiles would start at 420, 520 and 620, and the third lies beyond the right edge.
    EXPECT_EQ(Tiles("FILE=logo.pdf,WIDTH=100,HEIGHT=50,HNBR=3,HPOS=400").size(), 2u) << "only two fit";
    // Without WIDTH and HEIGHT a tile takes the PDF's own box, 80 by 40. The expected order goes
    // down each column before moving on to the next.
    EXPECT_THAT(Tiles("FILE=logo.pdf,HNBR=2,VNBR=2"),
                ElementsAre(top + ",20," + std::to_string(area.top + 40) + ",100",
                            std::to_string(area.top + 40) + ",20," + std::to_string(area.top + 80) + ",100",
                            top + ",100," + std::to_string(area.top + 40) + ",180",
                            std::to_string(area.top + 40) + ",100," + std::to_string(area.top + 80) + ",180"));
}

TEST_F(DocItemTest, AlignmentsPlaceTheBlock)
{
    const Rect area = CPPrintFormat().GetDrawingRect();
    // Against the right edge HREF and HPOS add up and push inwards, here 10 + 5 = 15. Centring
    // halves the right and bottom edges less the tile's size, without adding the area's left or
    // top, and VPOS=3 moves the block up by 3. Words that don't fit, "full" here and "LEFT" for
    // the vertical, place it at the left and top.
    const struct {
        const char* options;
        int left, top;
    } cases[] = {
        {"HALIGN=right,HREF=10,HPOS=5,VALIGN=Bottom", area.right - 80 - 15, area.bottom - 40},
        {"HALIGN=center,VALIGN=center,VPOS=3", (area.right - 80) / 2, (area.bottom - 40) / 2 - 3},
        {"HALIGN=full,VALIGN=LEFT,HREF=2,VREF=4", area.left + 2, area.top + 4},
    };
    for (const auto& c : cases) {
        const auto tiles = Tiles(std::string("FILE=logo.pdf,") + c.options);
        ASSERT_EQ(tiles.size(), 1u) << c.options;
        const std::string expected = std::to_string(c.top) + "," + std::to_string(c.left) + "," +
                                     std::to_string(c.top + 40) + "," + std::to_string(c.left + 80);
        EXPECT_EQ(tiles[0], expected) << c.options;
    }
}

TEST_F(DocItemTest, FoldersAccumulateAndOnlyReadablePdfFilesDraw)
{
    // Each FOLDER goes one level deeper than the one before, so this reaches the same file as the
    // colon path "A:B" below.
    EXPECT_EQ(Tiles("FOLDER=A,FOLDER=B,FILE=x.pdf").size(), 1u);
    // Variables are replaced inside a folder path too: A:<F> becomes A:B.
    EXPECT_EQ(Calls(MakeDoc("SET\tNAME=F,VALUE=B\nDOC\tFOLDER=A:<F>,FILE=x.pdf\n"), {"DrawDocument"}).size(), 1u);
    EXPECT_EQ(Tiles("FOLDER=A:B,FILE=x.pdf").size(), 1u);
    EXPECT_EQ(Tiles("FILE=unnamed").size(), 1u) << "a PDF by its first bytes";

    // Each entry must draw nothing at all. The colon is the only separator accepted, so paths with
    // a slash or ".." fail even where the file exists.
    const char* nothing[] = {
        "FILE=x.pdf",             // not in the top folder
        "FILE=missing.pdf",       // no such file
        "FILE=notpdf.dat",        // not a PDF
        "FOLDER=A,FILE=B",        // a folder
        "WIDTH=100",              // no file
        "FILE=logo.pdf,WIDTH=0",  // an empty box repeats nowhere
        "FILE=logo.pdf,HEIGHT=-5",
        "FILE=logo.pdf,HNBR=0",
        "FILE=logo.pdf,HPOS=2000",  // beyond the area
        "FILE=../logo.pdf",         // out of the description's folders
        "FOLDER=..,FILE=logo.pdf",
        "FOLDER=A/B,FILE=x.pdf",
    };
    for (const char* options : nothing)
        EXPECT_THAT(Tiles(options), IsEmpty()) << options;
}

TEST_F(DocItemTest, ItemCoversItsBlockOfTiles)
{
    // The items below are built by hand, so the maker gets an empty description.
    CPDocMaker& maker = Make("");
    CPDocMakerDocItem item(&maker, 1, Rect{0, 0, 800, 500}, container);
    // Only the first pair spells out its type; the others take theirs from it.
    for (auto [name, value] : {std::pair{"FILE", "logo.pdf"}, {"HNBR", "3"}, {"VNBR", "2"}, {"NAME", "Logo"}})
        item.SetProperty(PStr(name), PStr(value), PStr(value));
    CPRecordingGraphicEnv env;
    // The order is top, left, bottom, right, so the area is 500 wide and 800 high and the whole
    // block fits.
    Rect area{0, 0, 800, 500};
    item.Draw(env, area);
    EXPECT_EQ(env.Calls({"DrawDocument"}).size(), 6u);
    // Three columns of 80 and two rows of 40 make 240 by 80. The rectangle spans the whole block,
    // not just one tile.
    const Rect covered = item.GetCoveredRect();
    EXPECT_EQ(covered.left, 0);
    EXPECT_EQ(covered.top, 0);
    EXPECT_EQ(covered.right, 240);
    EXPECT_EQ(covered.bottom, 80);
    unsigned char name[256];
    item.GetName(name);
    EXPECT_EQ(Bytes(name), "Logo");
    EXPECT_EQ(item.GetScriptID(), 1);
}

TEST_F(DocItemTest, ABlockOfTinyTilesFarOffThePageDrawsOnlyWhatMeetsTheArea)
{
    // 65535 x 65535 tiles of one point from far up and left: only the 12 x 12
    // that meet the area (edges included) are drawn, and quickly.
    CPDocMaker& maker = Make("");
    // Stepping through every tile would mean over four billion rounds, so the drawing has to work
    // out directly which rows and columns meet the area.
    CPDocMakerDocItem item(&maker, 1, Rect{0, 0, 10, 10}, container);
    for (auto [name, value] : {std::pair{"FILE", "logo.pdf"},
                               {"WIDTH", "1"},
                               {"HEIGHT", "1"},
                               {"HNBR", "INF"},
                               {"VNBR", "INF"},
                               {"HPOS", "-60000"},
                               {"VPOS", "-60000"}})
        item.SetProperty(PStr(name), PStr(value), PStr(value));
    CPRecordingGraphicEnv env;
    Rect area{0, 0, 10, 10};
    item.Draw(env, area);
    const auto drawn = env.Calls({"DrawDocument"});
    // Tiles starting from -1 to 10 touch the area, since the one from -1 to 0 shares the edge at 0
    // and the one from 10 to 11 the edge at 10. That makes 12 each way, 144 in all.
    ASSERT_EQ(drawn.size(), 144u);
    EXPECT_THAT(drawn.front(), ::testing::HasSubstr(",-1,-1,0,0)"));
    EXPECT_THAT(drawn.back(), ::testing::HasSubstr(",10,10,11,11)"));
}

// Pictures come from file packs; the frame is read from the picture data.
TEST_F(DocMakerItemsTest, PicturesOfAFilePackAreTiledByTheirFrame)
{
    std::filesystem::create_directories(root / "content" / "images");
    // Size word, then the frame top 0, left 0, bottom 40, right 60.
    Write(root / "content" / "images" / "logo", std::string("\x00\x10\x00\x00\x00\x00\x00\x28\x00\x3C rest", 15));
    // Too short to hold a frame, which needs ten bytes with the size word. The explicit lengths
    // keep the zero bytes in the data.
    Write(root / "content" / "short", std::string("\x00\x10\x00", 3));
    // Holds a complete frame but lies outside "content", so it is not packed. When it draws
    // nothing at the end, the cause is the plain folder and not the data.
    Write(root / "plain", std::string("\x00\x10\x00\x00\x00\x00\x00\x28\x00\x3C", 10));
    // The files must be written before this, and the contents of "content" become the top level of
    // the pack.
    ASSERT_TRUE(CPMakeFilesPack(CPFileSpec(root / "content"), CPFileSpec(root / "pack.pak"), 0, 0));
    CPFilesPack pack(CPFileSpec(root / "pack.pak"), 1024);
    // Takes the pack by address, so the pack is declared first and outlives it.
    CPFileContainer packContainer(&pack, 0);
    CPDocMaker& maker = Make("");

    // Each use builds a new item and a new recorder, so neither options nor calls carry over to
    // the next check.
    auto draw = [&](const CPFileContainer& where, std::initializer_list<std::pair<const char*, const char*>> options) {
        CPDocMakerPictureItem item(&maker, 1, Rect{0, 0, 800, 500}, where);
        for (auto [name, value] : options)
            item.SetProperty(PStr(name), PStr(value), PStr(value));
        CPRecordingGraphicEnv env;
        Rect area{0, 0, 800, 500};
        item.Draw(env, area);
        return env.Calls({"DrawPictureData"});
    };
    // The 15 matches the length of the file's data. The frame is 60 wide, so the second tile runs
    // from 60 to 120.
    EXPECT_THAT(draw(packContainer, {{"FOLDER", "images"}, {"FILE", "logo"}, {"HNBR", "2"}, {"MODE", "transparent"}}),
                ElementsAre("DrawPictureData(15,0,0,40,60)", "DrawPictureData(15,0,60,40,120)"));
    // WIDTH replaces the frame's 60 by 10, while DEFAULT keeps the frame's height of 40.
    EXPECT_THAT(draw(packContainer, {{"FOLDER", "images"}, {"FILE", "logo"}, {"WIDTH", "10"}, {"HEIGHT", "DEFAULT"}}),
                ElementsAre("DrawPictureData(15,0,0,40,10)"));
    EXPECT_THAT(draw(packContainer, {{"FILE", "short"}}), IsEmpty()) << "no frame in the data";
    EXPECT_THAT(draw(packContainer, {{"FILE", "logo"}}), IsEmpty()) << "not at the top of the pack";
    EXPECT_THAT(draw(container, {{"FILE", "plain"}}), IsEmpty()) << "a picture of a plain folder";
}

}  // namespace
