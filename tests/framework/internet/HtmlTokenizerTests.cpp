#include "framework/internet/CPHtmlUtils.h"
#include "tests/framework/internet/HtmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<CPHtmlParserItem> TokenizedItems(std::string_view html)
{
    CPArray_T<CPHtmlParserItem> items;
    CPHtmlItemsParser(html.data(), static_cast<std::uint32_t>(html.size()), items);
    std::vector<CPHtmlParserItem> out(items.GetNumItems());
    for (unsigned int i = 1; i <= items.GetNumItems(); ++i)
        items.GetArrayItem(i, &out[i - 1]);
    return out;
}

using AttributeList = std::vector<std::pair<std::string, std::string>>;

AttributeList ParsedAttributes(std::string_view text)
{
    CPArray_T<CPHtmlItemOption> list;
    CPHtmlItemOptionsParser(kCPHtmlInputFieldItem, PStr(text), list);
    AttributeList out;
    for (unsigned int i = 1; i <= list.GetNumItems(); ++i) {
        CPHtmlItemOption option;
        list.GetArrayItem(i, &option);
        out.emplace_back(Bytes(option.fName), Bytes(option.fValue));
    }
    return out;
}

TEST(HtmlTokenizer, LineBreaksSeparateNamesAndATabHidesTheTag)
{
    const auto items = TokenizedItems("<input\r\nname=\"a\"\nvalue=\"b c\"><td\tclass=x><img\nsrc=i.png>");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].fType, kCPHtmlInputFieldItem);
    EXPECT_EQ(Bytes(items[0].fText1), "a");
    EXPECT_EQ(Bytes(items[0].fText3), "b c");
    EXPECT_EQ(items[1].fType, kCPHtmlImageItem);
    EXPECT_EQ(Bytes(items[1].fText1), "i.png");
}

TEST(HtmlTokenizer, AnchorsGiveLinksOnlyWithAnAddress)
{
    const std::string html = "<A HREF='x' TARGET=_blank onclick=\"go()\">X</A><a href =\"y\"><td>";
    const auto items = TokenizedItems(html);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].fType, kCPHtmlLinkItem);
    EXPECT_EQ(items[0].fLevel, 0);
    EXPECT_EQ(Bytes(items[0].fText1), "x");
    EXPECT_EQ(Bytes(items[0].fText2), "_blank");
    EXPECT_EQ(Bytes(items[0].fText3), "go()");
    EXPECT_EQ(items[0].fPosition, html.find('>') + 1);
    unsigned char value[256];
    EXPECT_EQ(Bytes(items[0].GetValue(value, kCPHtmlMainValue)), "x#_blank");
    EXPECT_EQ(Bytes(items[0].GetValue(value, kCPHtmlScriptValue)), "go()");
    // "href =" is no address, yet the anchor still opens a level.
    EXPECT_EQ(items[1].fType, kCPHtmlDataCellItem);
    EXPECT_EQ(items[1].fLevel, 1);
}

TEST(HtmlTokenizer, InputsReadABareFlagBetweenTheirAttributes)
{
    const auto items = TokenizedItems("<INPUT type=\"text\" checked value=\"12 rue\" name=adresse>");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].fFlag);
    EXPECT_EQ(Bytes(items[0].fText1), "adresse");
    EXPECT_EQ(Bytes(items[0].fText2), "text");
    EXPECT_EQ(Bytes(items[0].fText3), "12 rue");
    unsigned char name[256];
    EXPECT_EQ(Bytes(items[0].GetName(name)), "adresse");

    EXPECT_FALSE(TokenizedItems("<input name=n>")[0].fFlag);
}

TEST(HtmlTokenizer, ScriptsAndCommentsHideTheirTags)
{
    const auto items = TokenizedItems(
        "<script type=\"text/javascript\">if (a<b) w(\"<td>\");</SCRIPT><td>x</td>"
        "<!-- <td> --><table>");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].fType, kCPHtmlDataCellItem);
    EXPECT_EQ(items[0].fLevel, 0);
    EXPECT_EQ(items[1].fType, kCPHtmlTableItem);
    EXPECT_EQ(items[1].fLevel, 0);
}

TEST(HtmlTokenizer, SelectionListsHoldTheirOptionsAndTexts)
{
    const auto items = TokenizedItems(
        "<form name=f action=go><select name=choix><option value=1>Un</option>"
        "<OPTION selected>Deux</option></select></form><td>");
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[1].fType, kCPHtmlSelectItem);
    EXPECT_EQ(items[1].fLevel, 1);
    for (int i : {2, 3}) {
        EXPECT_EQ(items[i].fType, kCPHtmlOptionItem);
        EXPECT_EQ(items[i].fLevel, 2);
    }
    EXPECT_EQ(Bytes(items[2].fText1), "Un");
    EXPECT_EQ(Bytes(items[2].fText2), "1");
    EXPECT_FALSE(items[2].fFlag);
    EXPECT_EQ(Bytes(items[3].fText1), "Deux");
    EXPECT_EQ(Bytes(items[3].fText2), "");
    EXPECT_TRUE(items[3].fFlag);
    unsigned char value[256];
    EXPECT_EQ(Bytes(items[3].GetValue(value, kCPHtmlMainValue)), "Deux");
    // Every level was closed again.
    EXPECT_EQ(items[4].fLevel, 0);
}

TEST(HtmlTokenizer, UnclosedTagsLeaveTheDepthRaised)
{
    const auto items = TokenizedItems("<table><tr><td>a<td>b</tr></table><table>");
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[3].fLevel, 3);
    EXPECT_EQ(items[4].fLevel, 2);
}

TEST(HtmlTokenizer, LongTextsKeepTheirFirst255Bytes)
{
    const std::string longName(300, 'n');
    const auto items = TokenizedItems("<input name=" + longName + " value=v>");
    ASSERT_EQ(items.size(), 1u);
    // The attribute text itself stops at 255 bytes, so the value is lost
    // with the rest; nothing runs past the buffers.
    EXPECT_EQ(Bytes(items[0].fText1).size(), 250u);
    EXPECT_EQ(Bytes(items[0].fText3), "");
}

TEST(HtmlAttributes, AreReadAsTheScannerCutsThem)
{
    const struct {
        const char* text;
        AttributeList expected;
    } cases[] = {
        {"a=1 b=\"x y\" c", {{"a", "1"}, {"b", "\"x y\""}, {"c", ""}}},
        {"  lone  ", {{"lone", ""}}},
        {"href =x", {{"href", "x"}}},
        {"href  = x", {{"href", ""}, {"", "x"}}},
        {"x=", {{"x", ""}}},
        {"v='a b'", {{"v", "'a"}, {"b'", ""}}},
        {"v=\"open", {{"v", ""}, {"\"open", ""}}},
        {"a=x\"y z\" b=2", {{"a", "x\"y z\""}, {"b", "2"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParsedAttributes(c.text), c.expected) << c.text;
}

TEST(HtmlAttributes, TheFinderUnquotesOnlyMatchingEnds)
{
    CPArray_T<CPHtmlItemOption> list;
    CPHtmlItemOptionsParser(kCPHtmlLinkItem, PStr("A='x' b=\"y\" d='z \x8Et\x8E=1 e=\"'\""), list);
    const struct {
        const char* name;
        bool unquote;
        const char* expected;
    } cases[] = {
        {"a", true, "x"},     {"a", false, "'x'"},        {"B", true, "y"},
        {"d", true, "'z"}, {"\x83T\x83", true, "1"}, {"e", true, "'"},
    };
    for (const auto& c : cases) {
        PStr value("untouched");
        EXPECT_TRUE(CPHtmlItemOptionFinder(list, PStr(c.name), value, c.unquote)) << c.name;
        EXPECT_EQ(value.Text(), c.expected) << c.name;
    }
    PStr value("untouched");
    EXPECT_FALSE(CPHtmlItemOptionFinder(list, PStr("f"), value, true));
    EXPECT_EQ(value.Text(), "untouched");
    EXPECT_TRUE(CPHtmlItemOptionFinder(list, PStr("D")));
    EXPECT_FALSE(CPHtmlItemOptionFinder(list, PStr("checked")));
}

}  // namespace
