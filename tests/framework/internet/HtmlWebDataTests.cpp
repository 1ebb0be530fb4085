#include "framework/internet/CPHtmlWebData.h"

#include "framework/core/CPException.h"
#include "framework/persistence/CPStream.h"
#include "tests/framework/internet/HtmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RegionTexts {
    std::string withoutTags;
    std::string withTags;
};

// The text of the region after item `first` of a page holding `html`.
RegionTexts CellTexts(std::string_view html, std::uint32_t first, std::uint32_t last = 0)
{
    HtmlTestPage page(html);
    CPHtmlWebData region(page, first, last);
    EXPECT_TRUE(region.Parse());
    unsigned char text[256];
    const std::string withoutTags = Bytes(region.GetData(0, text, false));
    EXPECT_EQ(TakeHandleText(region.GetData(0, false)), withoutTags);
    return {withoutTags, Bytes(region.GetData(0, text, true))};
}

TEST(HtmlWebData, RegionsEndWhereTheirOwnContentCloses)
{
    const struct {
        const char* html;
        std::uint32_t first;
        std::uint32_t last;
        const char* withoutTags;
        const char* withTags;
    } cases[] = {
        {"<tr><td>Un</td><td>Deux</td></tr>", 2, 0, "Un", "Un"},
        {"<td><b>12,50</b> EUR</td>", 1, 0, "12,50 EUR", "<b>12,50</b> EUR"},
        {"<td>a<br>b</td><td>c", 1, 0, "ab", "a<br>b</td><td>"},
        {"<td>fin du texte", 1, 0, "fin du texte", "fin du texte"},
        // A commented end tag does not end the region; outside a tag, a ">" is text.
        {"<td>x <!-- </td> --> y</td>", 1, 0, "x  --> y", "x <!-- </td> --> y"},
        {"<td>1 > 0 <i>oui</i></td>", 1, 0, "1 > 0 oui", "1 > 0 <i>oui</i>"},
        {"<tr><td>a</td><td>b</td><td>c</td></tr>", 1, 3, "a", "<td>a</td><td>"},
        {"<tr><td>a</td><td>b</td></tr>", 3, 2, "", ""},
    };
    for (const auto& c : cases) {
        const RegionTexts texts = CellTexts(c.html, c.first, c.last);
        EXPECT_EQ(texts.withoutTags, c.withoutTags) << c.html;
        EXPECT_EQ(texts.withTags, c.withTags) << c.html;
    }
}

TEST(HtmlWebData, ALongTextIsCutOnlyInItsStringForm)
{
    HtmlTestPage page("<td>" + std::string(400, 'x') + "</td><td>" + std::string(40000, 'y') + "</td>");
    CPHtmlWebData first(page, 1, 0);
    ASSERT_TRUE(first.Parse());
    unsigned char text[256];
    EXPECT_EQ(Bytes(first.GetData(0, text, false)), std::string(255, 'x'));
    EXPECT_EQ(TakeHandleText(first.GetData(0, false)), std::string(400, 'x'));

    CPHtmlWebData second(page, 2, 0);
    ASSERT_TRUE(second.Parse());
    EXPECT_EQ(TakeHandleText(second.GetData(0, true)), std::string(32767, 'y'));
}

TEST(HtmlWebData, InlineTagsAreListedWithTheirLevels)
{
    const std::string html =
        "<td><font face=\"Arial\" color=red><b>12</b><span>x</span></font> <i>oui</i>"
        "<frame name=f src=a.html></td>";
    HtmlTestPage page(html);
    CPHtmlWebData region(page, 1, 0);
    ASSERT_TRUE(region.Parse());
    ASSERT_EQ(region.GetNbOfItems(), 5);
    const struct {
        CPHtmlDataItemType type;
        std::int32_t level;
        const char* tag;
        const char* text1;
        const char* text2;
    } expected[] = {
        {kCPHtmlFontData, 0, "<font face=\"Arial\" color=red>", "\"Arial\"", "red"},
        {kCPHtmlBoldData, 1, "<b>", "", ""},
        {kCPHtmlSpanData, 1, "<span>", "", ""},
        {kCPHtmlItalicData, 0, "<i>", "", ""},
        {kCPHtmlFrameData, 0, "<frame name=f src=a.html>", "f", "a.html"},
    };
    for (std::int32_t i = 1; i <= 5; ++i) {
        const auto& e = expected[i - 1];
        CPHtmlDataItem item;
        region.GetItem(i, &item);
        EXPECT_EQ(item.fType, e.type) << i;
        EXPECT_EQ(item.fLevel, e.level) << i;
        EXPECT_EQ(item.fPosition, html.find(e.tag) + std::string_view(e.tag).size()) << i;
        EXPECT_EQ(Bytes(item.fText1), e.text1) << i;
        EXPECT_EQ(Bytes(item.fText2), e.text2) << i;
    }
    CPHtmlDataItem item;
    EXPECT_THROW(region.GetItem(6, &item), CPException);

    // An inline tag's text runs to the next tag at its level.
    unsigned char text[256];
    EXPECT_EQ(Bytes(region.GetData(1, text, false)), "12x ");
    EXPECT_EQ(Bytes(region.GetData(2, text, true)), "12</b><span>");
    EXPECT_EQ(Bytes(region.GetData(4, text, false)), "oui");
    EXPECT_EQ(Bytes(region.GetData(5, text, true)), "");

    // The page's search by count, over the inline tags.
    region.ResetMarker();
    EXPECT_TRUE(region.SetMarker(kCPHtmlSpanData, 1, kCPHtmlMoveChildren));
    EXPECT_EQ(region.GetMarker(), 3);
    EXPECT_FALSE(region.SetMarker(kCPHtmlBoldData, 1, kCPHtmlMoveForward));
    EXPECT_EQ(region.GetMarker(), 3);

    CPHandleStream log(true, true);
    region.SaveItems(log);
    const std::string font = std::to_string(html.find("red>") + 4);
    EXPECT_EQ(TakeHandleText(log.GetHandleCopy()),
              "0\t" + font + "\tFont\t\"Arial\"\tred\r" + "1\t" + std::to_string(html.find("<b>") + 3) +
                  "\tBold\r" + "1\t" + std::to_string(html.find("<span>") + 6) + "\tSpan\r" + "0\t" +
                  std::to_string(html.find("<i>") + 3) + "\tItalic\r" + "0\t" +
                  std::to_string(html.find("a.html>") + 7) + "\tUndefined\r");
}

TEST(HtmlWebData, WithoutContentARegionIsEmpty)
{
    CPHtmlWebPage page;
    CPHtmlWebData region(page, 1, 0);
    EXPECT_FALSE(region.Parse());
    unsigned char text[256] = {3, 'a', 'b', 'c'};
    EXPECT_EQ(Bytes(region.GetData(0, text, false)), "");
    EXPECT_EQ(TakeHandleText(region.GetData(0, true)), "");
}

TEST(HtmlDataOptions, LongValuesGoOnInTheNextParts)
{
    const std::string value = "\"" + std::string(598, 'v') + "\"";
    const std::string text = "  face=" + value + " size=2 bare";
    CPArray_T<CPHtmlDataOption> list;
    CPHtmlDataOptionsParser(kCPHtmlFontData, CPStackHandle(text.data(), static_cast<long>(text.size())), list);
    ASSERT_EQ(list.GetNumItems(), 3u);
    CPHtmlDataOption face;
    list.GetArrayItem(1, &face);
    EXPECT_EQ(Bytes(face.fName), "face");
    EXPECT_EQ(Bytes(face.fValue[0]) + Bytes(face.fValue[1]) + Bytes(face.fValue[2]), value);
    EXPECT_EQ(face.fValue[1][0], 255);
    EXPECT_EQ(face.fValue[3][0], 0);

    PStr found("untouched");
    EXPECT_TRUE(CPHtmlDataOptionFinder(list, PStr("SIZE"), found));
    EXPECT_EQ(found.Text(), "2");
    EXPECT_TRUE(CPHtmlDataOptionFinder(list, PStr("bare"), found));
    EXPECT_EQ(found.Text(), "");
    PStr absent("untouched");
    EXPECT_FALSE(CPHtmlDataOptionFinder(list, PStr("color"), absent));
    EXPECT_EQ(absent.Text(), "untouched");

    CPHtmlDataOptionsParser(kCPHtmlFontData, PStr("face='a b'"), list);
    ASSERT_EQ(list.GetNumItems(), 2u);
    EXPECT_TRUE(CPHtmlDataOptionFinder(list, PStr("face"), found));
    EXPECT_EQ(found.Text(), "'a");
}

}  // namespace
