// A web page as a script reads it: the tokenizer's items, the text and the
// inline tags of the region after each item, the sessions its forms, links
// and frames would start, and the logs of its items, all inside the page.

#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPHtmlWebData.h"
#include "framework/internet/CPHtmlWebPage.h"
#include "framework/internet/CPHtmlWebSession.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzTarget.h"

#include <algorithm>
#include <cstring>

namespace {

// Sessions walk the items after a form: a few of them are enough.
constexpr int kMostSessions = 16;
// The text of each inline tag of a region looks ahead for the next one at
// its level: a few of them are enough.
constexpr std::int32_t kMostInlineTexts = 8;

void ReadRegion(CPHtmlWebPage& page, std::int32_t index, std::uint32_t size)
{
    CPHtmlWebData region(page, static_cast<std::uint32_t>(index), 0);
    FuzzCheck(region.Parse(), "a region of a page with content parses");
    FuzzCheck(region.GetStart() <= size && region.GetLength() <= size - region.GetStart(),
              "a region lies inside the page");
    unsigned char text[256];
    region.GetData(0, text, false);
    Handle whole = region.GetData(0, false);
    const long length = CPGetHandleSize(whole);
    FuzzCheck(length <= 32767, "a region's text is cut at 32,767 bytes");
    FuzzCheck(text[0] == std::min<long>(length, 255) && std::memcmp(text + 1, *whole, text[0]) == 0,
              "the string form of a text begins its handle form");
    CPDisposeHandle(whole);
    const std::int32_t tags = std::min(region.GetNbOfItems(), kMostInlineTexts);
    for (std::int32_t j = 1; j <= tags; ++j) {
        CPHtmlDataItem item;
        region.GetItem(j, &item);
        FuzzCheck(item.fPosition > region.GetStart() && item.fPosition <= region.GetStart() + region.GetLength() + 1,
                  "inline tags lie inside their region");
        region.GetData(j, text, true);
    }
    CPHandleStream log(true, true);
    region.SaveItems(log);
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    const auto pageSize = static_cast<std::uint32_t>(size);
    CPHtmlWebPage page(CPNewHandle(data, static_cast<long>(size)));
    FuzzCheck(page.Parse(), "a page with content parses");
    const std::int32_t count = page.GetNbOfItems();
    std::uint32_t previous = 0;
    int sessions = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        CPHtmlParserItem item;
        page.GetItem(i, &item);
        FuzzCheck(item.fPosition > previous && item.fPosition <= pageSize, "items follow their tags in the page");
        previous = item.fPosition;
        ReadRegion(page, i, pageSize);
        const bool follows = item.fType == kCPHtmlFormItem || item.fType == kCPHtmlLinkItem ||
                             item.fType == kCPHtmlFrameItem;
        if (follows && sessions++ < kMostSessions) {
            CPHtmlWebSession session(page, i);
            unsigned char text[256];
            session.GetRequestUrl(text);
            session.GetRequestBody(text);
        }
    }
    CPHandleStream items(true, true);
    page.SaveItems(items);

    // The attribute lists, from the page's first bytes.
    unsigned char attributes[256];
    CPArray_T<CPHtmlItemOption> options;
    CPHtmlItemOptionsParser(kCPHtmlInputFieldItem, CPSetPascalBytes(attributes, data, size), options);
    CPArray_T<CPHtmlDataOption> dataOptions;
    CPStackHandle whole(data, static_cast<long>(size));
    CPHtmlDataOptionsParser(kCPHtmlFontData, static_cast<Handle>(whole), dataOptions);

    // Cookie texts from a server.
    CPHtmlWebSession session;
    CPArray_T<CPHtmlCookie> cookies;
    session.SetCookies(&cookies);
    session.ReadCookies(data, pageSize);
    Handle header = session.GetCookiesHeader(true);
    if (header)
        CPDisposeHandle(header);
}

std::vector<FuzzBytes> FuzzSeeds()
{
    return {
        FuzzBytesOf("<html><table><tr><th>Date</th><th>Montant</th></tr>"
                    "<tr><td>01/02/2024</td><td><b>12,50</b> EUR</td></tr></table></html>"),
        FuzzBytesOf("<form name=f action=\"/envoi.cgi\" method=post><input type=text name=q value=\"a b\">"
                    "<input type=checkbox name=c checked><select name=s><option value=1>Un</option>"
                    "<option selected>Deux</option></select><input type=image src=ok.png></form>"),
        FuzzBytesOf("<frameset><frame name=haut src=\"haut.html?id=1&x\"></frameset>"
                    "<A HREF='../liste.html' TARGET=_top onclick=\"go()\">Liste</A>"
                    "<script>if (a<b) w(\"<td>\");</script><!-- <td> --><td><font face=Arial color=red>x</font>"
                    "<span>y</span><li>z<frame src=f.html>"),
        FuzzBytesOf("sid=\"a;b\"; Path=/app; Max-Age=60; $Version=1; lang=fr; Secure; Domain=h.fr"),
    };
}
