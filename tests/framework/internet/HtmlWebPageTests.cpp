#include "framework/internet/CPHtmlWebPage.h"

#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPStream.h"
#include "tests/framework/internet/HtmlTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Items: 1 table, 2 and 6 rows, 3-5 and 7-9 their cells.
constexpr const char* kTwoRowTable =
    "<table><tr><td>a</td><td>b</td><td>c</td></tr>"
    "<tr><td>d</td><td>e</td><td>f</td></tr></table>";

std::string StreamText(CPHandleStream& stream)
{
    return TakeHandleText(stream.GetHandleCopy());
}

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HtmlWebPage, MarkerSearchesByCountKeepToTheirScope)
{
    HtmlTestPage page(kTwoRowTable);
    ASSERT_EQ(page.GetNbOfItems(), 9);
    const struct {
        std::int32_t from;
        CPHtmlParserItemType type;
        std::int32_t count;
        CPHtmlMove move;
        std::int32_t found;  // 0: fails, the marker stays
    } cases[] = {
        {1, kCPHtmlRowItem, 2, kCPHtmlMoveChildren, 6},
        {6, kCPHtmlDataCellItem, 3, kCPHtmlMoveChildren, 9},
        {2, kCPHtmlRowItem, 1, kCPHtmlMoveSiblings, 6},
        {2, kCPHtmlDataCellItem, 4, kCPHtmlMoveChildren, 0},
        {2, kCPHtmlDataCellItem, 4, kCPHtmlMoveDescendants, 0},
        {1, kCPHtmlDataCellItem, 4, kCPHtmlMoveDescendants, 7},
        {1, kCPHtmlDataCellItem, 0, kCPHtmlMoveChildren, 3},
        {1, kCPHtmlDataCellItem, 0, kCPHtmlMoveForward, 0},
        {0, kCPHtmlRowItem, 1, kCPHtmlMoveChildren, 2},
        {3, kCPHtmlDataCellItem, 5, kCPHtmlMoveForward, 9},
        {3, kCPHtmlDataCellItem, 1, kCPHtmlMoveSiblings, 4},
        {5, kCPHtmlDataCellItem, 1, kCPHtmlMoveSiblings, 0},
        {1, kCPHtmlRowItem, 1, static_cast<CPHtmlMove>(4), 0},
        {12, kCPHtmlRowItem, 1, kCPHtmlMoveForward, 0},
    };
    for (const auto& c : cases) {
        page.SetMarker(c.from);
        const bool found = page.SetMarker(c.type, c.count, c.move);
        EXPECT_EQ(found, c.found != 0) << c.from << " " << int(c.type) << " " << c.count << " " << int(c.move);
        EXPECT_EQ(page.GetMarker(), found ? c.found : c.from) << c.from << " " << int(c.type) << " " << c.count;
    }
    page.ResetMarker();
    EXPECT_EQ(page.GetMarker(), 1);
}

// Item numbers, counts and markers go past what 16 bits hold, signed or
// not: a row of 70,000 cells, item n + 2 being cell "c<n>".
TEST(HtmlWebPage, SearchesReachItemsPastSixteenBits)
{
    constexpr int kCells = 70000;
    std::string html = "<table><tr>";
    for (int n = 1; n <= kCells; ++n)
        html += "<td>c" + std::to_string(n) + "</td>";
    html += "</tr></table>";
    HtmlTestPage page(html);
    ASSERT_EQ(page.GetNbOfItems(), kCells + 2);

    const struct {
        std::int32_t count;
        std::int32_t found;
    } byCount[] = {{32766, 32768}, {35000, 35002}, {65534, 65536}, {66000, 66002}, {kCells, kCells + 2}};
    for (const auto& c : byCount) {
        page.ResetMarker();
        EXPECT_TRUE(page.SetMarker(kCPHtmlDataCellItem, c.count, kCPHtmlMoveForward)) << c.count;
        EXPECT_EQ(page.GetMarker(), c.found) << c.count;
        const std::int32_t at = page.GetMarker();
        EXPECT_TRUE(page.IsSearchedItem(at, page.Item(at), kCPHtmlEqual, PStr("c" + std::to_string(c.count)), false))
            << c.count;
    }
    page.ResetMarker();
    EXPECT_FALSE(page.SetMarker(kCPHtmlDataCellItem, kCells + 1, kCPHtmlMoveForward));
    EXPECT_EQ(page.GetMarker(), 1) << "a failing search keeps the marker";

    // By text, forward from the first table and among the row's children.
    page.ResetMarker();
    EXPECT_TRUE(page.SetMarker(kCPHtmlDataCellItem, kCPHtmlEqual, PStr("c39999"), false, kCPHtmlMoveForward));
    EXPECT_EQ(page.GetMarker(), 40001);
    EXPECT_TRUE(page.SetMarker(kCPHtmlDataCellItem, kCPHtmlEqual, PStr("c69999"), false, kCPHtmlMoveForward));
    EXPECT_EQ(page.GetMarker(), 70001);
    page.SetMarker(2);
    EXPECT_TRUE(page.SetMarker(kCPHtmlDataCellItem, 65537, kCPHtmlMoveChildren));
    EXPECT_EQ(page.GetMarker(), 65539);
    page.SetMarker(2);
    EXPECT_TRUE(page.SetMarker(kCPHtmlDataCellItem, kCPHtmlEqual, PStr("c65537"), false, kCPHtmlMoveChildren));
    EXPECT_EQ(page.GetMarker(), 65539);
}

TEST(HtmlWebPage, CellsAreFoundByTheirTextWithoutTags)
{
    HtmlTestPage page(
        "<table><tr><td>Un bel <b>\x8Et\x8E</b></td><td></td><td>Solde 12,50</td></tr></table>"
        "<a href=\"/p?q=1\" target=\"main\">Voir</a><a href=\"/q\">Solde</a>");
    // Items: 1 table, 2 row, 3-5 cells, 6-7 links.
    const struct {
        std::int32_t index;
        CPHtmlFindTest test;
        const char* text;
        bool byName;
        bool expected;
    } cases[] = {
        {3, kCPHtmlContains, "\x83T\x83", false, true},
        {3, kCPHtmlContains, "hiver", false, false},
        {4, kCPHtmlNotEqual, "x", false, false},
        {4, kCPHtmlContains, "", false, false},
        {5, kCPHtmlEqual, "solde 12,50", false, true},
        {5, kCPHtmlBeginsWith, "SOLDE", false, true},
        {5, kCPHtmlBeginsWith, "olde", false, false},
        {5, kCPHtmlNotEqual, "Solde", false, true},
        {5, static_cast<CPHtmlFindTest>(9), "Solde", false, false},
        {6, kCPHtmlEqual, "/p?q=1#main", false, true},
        {6, kCPHtmlEqual, "Voir", false, false},
        {6, kCPHtmlEqual, "", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page.IsSearchedItem(c.index, page.Item(c.index), c.test, PStr(c.text), c.byName), c.expected)
            << c.index << " " << c.text;

    EXPECT_TRUE(page.SetMarker(kCPHtmlDataCellItem, kCPHtmlContains, PStr("\x83T\x83"), false, kCPHtmlMoveForward));
    EXPECT_EQ(page.GetMarker(), 3);
    EXPECT_TRUE(page.SetMarker(kCPHtmlLinkItem, kCPHtmlBeginsWith, PStr("/q"), false, kCPHtmlMoveForward));
    EXPECT_EQ(page.GetMarker(), 7);
    // From the row, a link is out of the children's scope.
    page.SetMarker(2);
    EXPECT_FALSE(page.SetMarker(kCPHtmlLinkItem, kCPHtmlContains, PStr("q"), false, kCPHtmlMoveChildren));
    EXPECT_TRUE(page.SetMarker(kCPHtmlDataCellItem, kCPHtmlEqual, PStr("Solde 12,50"), false, kCPHtmlMoveChildren));
    EXPECT_EQ(page.GetMarker(), 5);
}

TEST(HtmlWebPage, ContentItemsAndAddresses)
{
    CPHtmlWebPage empty;
    unsigned char text[256];
    EXPECT_FALSE(empty.Parse());
    EXPECT_EQ(Bytes(empty.GetContent(text)), "");
    EXPECT_EQ(Bytes(empty.GetRefUrl(text)), "");
    EXPECT_TRUE(empty.IsTheSamePage(CPHtmlWebPage()));

    const std::string html = "<td>" + std::string(300, 'x');
    HtmlTestPage page(html, "http://banque.fr/comptes/liste.html");
    EXPECT_EQ(Bytes(page.GetContent(text)), html.substr(0, 255));
    EXPECT_EQ(Bytes(page.GetUrl(text)), "http://banque.fr/comptes/liste.html");
    EXPECT_EQ(Bytes(page.GetRefUrl(text)), "http://banque.fr/comptes/");
    EXPECT_FALSE(page.IsTheSamePage(empty));
    EXPECT_TRUE(page.IsTheSamePage(page));

    HtmlTestPage noSlash("<td>", "banque");
    EXPECT_EQ(Bytes(noSlash.GetRefUrl(text)), "");

    CPHtmlParserItem item;
    EXPECT_THROW(page.GetItem(0, &item), CPException);
    EXPECT_THROW(page.GetItem(2, &item), CPException);

    // A new content keeps the old items and the marker until it is parsed.
    page.SetMarker(5);
    CPArray_T<CPHtmlPageProp> none;
    page.TakeContent(CPNewHandle("<table><tr>", 11), PStr("x"), none);
    EXPECT_EQ(page.GetNbOfItems(), 1);
    EXPECT_TRUE(page.Parse());
    EXPECT_EQ(page.GetNbOfItems(), 2);
    EXPECT_EQ(page.GetMarker(), 5);
}

using HtmlWebPageFiles = TemporaryFolderTest;

TEST_F(HtmlWebPageFiles, AFileIsReadWholeAndAMissingOneChangesNothing)
{
    const std::filesystem::path path = root / "page.html";
    std::ofstream(path, std::ios::binary) << "<html><td>x</td></html>";
    CPHtmlWebPage page(CPFileSpec{path});
    unsigned char text[256];
    EXPECT_EQ(Bytes(page.GetUrl(text)), path.string());
    EXPECT_EQ(Bytes(page.GetRefUrl(text)), root.string() + "/");
    ASSERT_TRUE(page.Parse());
    EXPECT_EQ(page.GetNbOfItems(), 2);

    EXPECT_THROW(page.SetContent(CPFileSpec{root / "missing.html"}), CPException);
    EXPECT_EQ(Bytes(page.GetUrl(text)), path.string());
    EXPECT_EQ(Bytes(page.GetContent(text)), "<html><td>x</td></html>");
    EXPECT_EQ(page.GetNbOfItems(), 2);
}

TEST_F(HtmlWebPageFiles, SavesWriteTheirExactBytes)
{
    HtmlTestPage page(
        "<form name=f action=/go method=post><input name=n type=text value=v checked>"
        "<select name=s><option value=1 selected>Un</option></select></form>"
        "<table><tr><td><b>12</b> EUR</td></tr></table><img src=i.png alt=Logo><p>");
    const std::string items =
        "1\t0\tForm\t/go\tpost\t\tf\r"
        "2\t1\t\tInput\tn\ttext\tv\tChecked\r"
        "3\t1\t\tSelect\ts\r"
        "4\t2\t\t\tOption\tUn\t1\tSelected\r"
        "5\t0\tTable\r"
        "6\t1\t\tRow\r"
        "7\t2\t\t\tData\t12 EUR\r"
        "8\t0\tImage\ti.png\tLogo\r";
    CPHandleStream itemStream(true, true);
    page.SaveItems(itemStream);
    EXPECT_EQ(StreamText(itemStream), items);
    page.SaveItems(CPFileSpec{root / "items.txt"});
    EXPECT_EQ(FileText(root / "items.txt"), items);

    CPHandleStream content(true, true);
    HtmlTestPage small("<b>x</b>");
    small.SaveContent(content);
    EXPECT_EQ(StreamText(content), std::string("\x08\0\0\0<b>x</b>", 12));
    CPHandleStream nothing(true, true);
    CPHtmlWebPage().SaveContent(nothing);
    EXPECT_EQ(StreamText(nothing), std::string(4, '\0'));

    CPArray_T<CPHtmlPageProp> properties;
    CPHtmlPageProp cookie(PStr("Cookie"));
    CPSetPascalBytes(cookie.fValue, "$Version=\"1\";a=\"b\"");
    properties.AddItem(cookie);
    properties.AddItem(CPHtmlPageProp(PStr("Accept")));
    page.TakeContent(nullptr, PStr(""), properties);
    CPHandleStream propertyStream(true, true);
    page.SaveProperties(propertyStream);
    EXPECT_EQ(StreamText(propertyStream), "\xA5" "Cookie\t$Version=\"1\";a=\"b\"\r\xA5" "Accept\t\r");
    page.SaveProperties(CPFileSpec{root / "properties.txt"});
    EXPECT_EQ(FileText(root / "properties.txt"), StreamText(propertyStream));
}

TEST(HtmlWebPage, AnOptionClosedAfterOtherItemsKeepsAnEmptyText)
{
    HtmlTestPage page("<select name=s><option value=1>Un<img src=i.png></option><option>Deux</option></select>");
    ASSERT_EQ(page.GetNbOfItems(), 4);
    EXPECT_EQ(Bytes(page.Item(2).fText1), "");
    EXPECT_EQ(Bytes(page.Item(3).fText1), "i.png");
    EXPECT_EQ(Bytes(page.Item(4).fText1), "Deux");
    EXPECT_EQ(page.Item(4).fLevel, 1);
}

TEST(HtmlWebPage, DeepItemsAreIndentedNoFurtherThan255Tabs)
{
    std::string html;
    for (int i = 0; i < 300; ++i)
        html += "<tr>";
    HtmlTestPage page(html);
    CPHandleStream stream(true, true);
    page.SaveItems(stream);
    const std::string text = StreamText(stream);
    const std::string last = text.substr(text.rfind('\r', text.size() - 2) + 1);
    EXPECT_EQ(last, "300\t299\t" + std::string(255, '\t') + "Row\r");
}

}  // namespace
