#include "framework/internet/CPHtmlWebSession.h"

#include "framework/core/CPStringUtils.h"
#include "tests/framework/internet/HtmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::string RequestUrl(const CPHtmlWebSession& session)
{
    unsigned char url[256];
    return Bytes(session.GetRequestUrl(url));
}

std::string RequestBody(const CPHtmlWebSession& session)
{
    return TakeHandleText(session.GetRequestBody());
}

std::vector<std::string> CookieLines(const CPArray_T<CPHtmlCookie>& list)
{
    std::vector<std::string> lines;
    for (unsigned int i = 1; i <= list.GetNumItems(); ++i) {
        CPHtmlCookie c;
        list.GetArrayItem(i, &c);
        lines.push_back(Bytes(c.fName) + "=" + Bytes(c.fValue) + " path " + Bytes(c.fPath) + " domain " +
                        Bytes(c.fDomain) + " max " + std::to_string(c.fMaxAge) + (c.fSecure ? " secure" : ""));
    }
    return lines;
}

TEST(HtmlWebSession, RelativeAddressesResolveAgainstThePageFolder)
{
    const struct {
        const char* href;
        const char* base;
        const char* expected;
    } cases[] = {
        {"../x", "http://h.fr/a/b/p.html", "http://h.fr/a/x"},
        {"./x", "http://h.fr/a/b/p.html", "http://h.fr/a/b/x"},
        {"x", "http://h.fr/a/b/p.html", "http://h.fr/a/b/x"},
        {"/x", "http://h.fr/a/b/p.html", "http://h.fr/x"},
        {"HTTPS://autre.fr/y", "http://h.fr/a/b/p.html", "HTTPS://autre.fr/y"},
        {"../../../../x", "http://h.fr/a/b/p.html", "http://h.fr/x"},
        {"./../x", "http://h.fr/a/b/p.html", "http://h.fr/a/x"},
        {"/x", "h.fr/a/p.html", "h.fr/x"},
        {"x", "p.html", "x"},
    };
    for (const auto& c : cases) {
        HtmlTestPage page(std::string("<a href=\"") + c.href + "\">", c.base);
        EXPECT_EQ(RequestUrl(CPHtmlWebSession(page, 1)), c.expected) << c.href << " " << c.base;
    }

    // An item that is no frame, link or form leaves the address empty: the
    // request goes to the page's folder.
    HtmlTestPage page("<table><a href=''>", "http://h.fr/a/b/p.html");
    EXPECT_EQ(RequestUrl(CPHtmlWebSession(page, 1)), "http://h.fr/a/b/");
    EXPECT_EQ(RequestUrl(CPHtmlWebSession(page, 2)), "http://h.fr/a/b/");
    EXPECT_EQ(RequestUrl(CPHtmlWebSession()), "");
}

TEST(HtmlWebSession, LinksAndFramesSendTheirQueryAsHiddenValues)
{
    HtmlTestPage page("<frame src=\"cadre.html?id=7&vide&f=a=b&\"><a href=\"/p?q=a b\">", "http://h.fr/");
    CPHtmlWebSession frame(page, 1);
    EXPECT_EQ(RequestUrl(frame), "http://h.fr/cadre.html");
    EXPECT_EQ(RequestBody(frame), "id=7&vide=&f=a=b");
    CPHtmlInputItem value;
    frame.GetFormValues().GetArrayItem(1, &value);
    EXPECT_EQ(value.fKind, CPHtmlInputItem::kInputField);
    EXPECT_EQ(value.fType, CPHtmlInputItem::kHidden);

    CPHtmlWebSession link(page, 2);
    EXPECT_EQ(RequestUrl(link), "http://h.fr/p");
    EXPECT_EQ(RequestBody(link), "q=a+b");
    EXPECT_EQ(RequestBody(CPHtmlWebSession(page, 2)), "q=a+b");
    EXPECT_EQ(CPHtmlWebSession().GetRequestBody(), nullptr);
}

TEST(HtmlWebSession, AFormSendsWhatItsFieldsHold)
{
    HtmlTestPage page(
        "<form action=\"envoi.cgi\" method=post><table><tr><td>"
        "<input type=hidden name=a value=\"a b/c\">"
        "<input type=text name=t value=\"1&2=3\">"
        "<input type=checkbox name=c1 value=oui>"
        "<input type=CHECKBOX name=c2 value=oui checked>"
        "<input type=radio name=r value=1><input type=radio name=r value=2 checked>"
        "<input type=submit name=go value=Envoyer>"
        "<input type=image name=ok src=ok.png>"
        "<select name=s><option value=1>Un</option><option value=2 selected>Deux</option>"
        "<option selected>Trois</option></select>"
        "<select name=vide><option>Rien</option></select>"
        "</td></tr></table></form>"
        "<form action=autre><input name=z value=1></form>",
        "http://h.fr/compte/");
    CPHtmlWebSession session(page, 1);
    session.SetFormClicPos(12, 7);
    session.AddFormValue(PStr("q"), PStr("\"x y\""));
    EXPECT_EQ(RequestUrl(session), "http://h.fr/compte/envoi.cgi");
    EXPECT_EQ(RequestBody(session), "a=a+b%2Fc&t=1&2=3&c2=oui&r=2&x=12&y=7&s=2&vide=&q=\"x y\"");
    unsigned char body[256];
    EXPECT_EQ(Bytes(session.GetRequestBody(body)), RequestBody(session));

    CPHtmlInputItem image;
    session.GetFormValues().GetArrayItem(5, &image);
    EXPECT_EQ(image.fType, CPHtmlInputItem::kImageButton);
    CPHtmlInputItem list;
    session.GetFormValues().GetArrayItem(6, &list);
    EXPECT_EQ(list.fKind, CPHtmlInputItem::kSelectList);
}

TEST(HtmlWebSession, FormValuesAreSetAndReadByName)
{
    CPHtmlWebSession session;
    EXPECT_FALSE(session.SetFormValue(PStr("Montant"), PStr("12,50")));
    EXPECT_TRUE(session.SetFormValue(PStr("montant"), PStr("13")));
    session.AddFormValue(PStr("montant"), PStr("14"));
    PStr value("untouched");
    EXPECT_TRUE(session.GetFormValue(PStr("MONTANT"), value));
    EXPECT_EQ(value.Text(), "13");
    PStr absent("untouched");
    EXPECT_FALSE(session.GetFormValue(PStr("date"), absent));
    EXPECT_EQ(absent.Text(), "untouched");
    EXPECT_EQ(RequestBody(session), "Montant=13&montant=14");

    // A body longer than a string keeps its first 255 bytes in the log form.
    session.AddFormValue(PStr("long"), PStr(std::string(250, 'v')));
    unsigned char text[256];
    EXPECT_EQ(Bytes(session.GetRequestBody(text)), RequestBody(session).substr(0, 255));
}

TEST(HtmlWebSession, CookieHeadersListEveryCookie)
{
    CPHtmlWebSession session;
    EXPECT_EQ(session.GetCookiesHeader(false), nullptr);
    CPArray_T<CPHtmlCookie> cookies;
    session.SetCookies(&cookies);
    EXPECT_EQ(session.GetCookiesHeader(false), nullptr);

    cookies.AddItem(MakeCookie("first", "abc"));
    cookies.AddItem(MakeCookie("second", "'quoted'", ""));
    EXPECT_EQ(TakeHandleText(session.GetCookiesHeader(false)), "$Version=\"1\";first=\"abc\";$Path=/;second='quoted'");
    CPHtmlCookie third = MakeCookie("third", "", "/app");
    CPSetPascalBytes(third.fDomain, "h.fr");
    cookies.AddItem(third);
    const std::string header = "$Version=\"1\";first=\"abc\";$Path=/;second='quoted';third=;$Path=/app;$Domain=h.fr";
    EXPECT_EQ(TakeHandleText(session.GetCookiesHeader(false)), header);
    EXPECT_EQ(TakeHandleText(session.GetCookiesHeader(true)), "Cookie:" + header);
    EXPECT_EQ(TakeHandleText(session.GetRequestHeader(PStr("ignored"))), "Cookie:" + header);
    unsigned char text[256];
    EXPECT_EQ(Bytes(session.GetRequestHeader(PStr(""), text)), "Cookie:" + header);
    EXPECT_EQ(Bytes(CPHtmlWebSession().GetRequestHeader(PStr(""), text)), "");
    EXPECT_EQ(session.GetCookies(), &cookies);
}

TEST(HtmlWebSession, AddedCookiesReplaceOrRemoveTheirNamesake)
{
    CPHtmlWebSession session;
    CPArray_T<CPHtmlCookie> cookies;
    session.SetCookies(&cookies);
    session.AddCookie(MakeCookie("absent", "x", "/", 0));
    EXPECT_EQ(cookies.GetNumItems(), 0u);

    session.AddCookie(MakeCookie("sid", "1"));
    session.AddCookie(MakeCookie("lang", "fr"));
    session.AddCookie(MakeCookie("SID", "2"));
    session.AddCookie(MakeCookie("sid", "3", "/autre"));
    EXPECT_EQ(CookieLines(cookies), (std::vector<std::string>{"SID=2 path / domain  max 4294967295",
                                                               "lang=fr path / domain  max 4294967295",
                                                               "sid=3 path /autre domain  max 4294967295"}));
    session.AddCookie(MakeCookie("Sid", "", "/", 0));
    EXPECT_EQ(cookies.GetNumItems(), 2u);

    // Without a list, the session makes one of its own.
    CPHtmlWebSession alone;
    alone.AddCookie(MakeCookie("a", "b"));
    ASSERT_NE(alone.GetCookies(), nullptr);
    EXPECT_EQ(TakeHandleText(alone.GetCookiesHeader(false)), "$Version=\"1\";a=\"b\";$Path=/");
}

TEST(HtmlWebSession, CookieTextsAreReadPairByPair)
{
    CPHtmlWebSession withoutList;
    const std::string ignored = "a=b";
    withoutList.ReadCookies(ignored.data(), static_cast<std::uint32_t>(ignored.size()));
    EXPECT_EQ(withoutList.GetCookies(), nullptr);

    CPHtmlWebSession session;
    CPArray_T<CPHtmlCookie> cookies;
    session.SetCookies(&cookies);
    const std::string text =
        "  sid = \"a;b\" ; Path=/app; Max-Age=60; $Version=1; Comment=x; lang=fr; Secure; domain=H.fr; vide";
    session.ReadCookies(text.data(), static_cast<std::uint32_t>(text.size()));
    EXPECT_EQ(CookieLines(cookies), (std::vector<std::string>{"sid=\"a;b\" path /app domain  max 60",
                                                               "lang=fr path / domain H.fr max 4294967295 secure",
                                                               "vide= path / domain  max 4294967295"}));

    const std::string removal = "SID=x; Path=/APP; Max-Age=0";
    session.ReadCookies(removal.data(), static_cast<std::uint32_t>(removal.size()));
    EXPECT_EQ(cookies.GetNumItems(), 2u);

    // Attributes with no cookie before them make no nameless cookie.
    const std::string attributesAlone = "Path=/; Secure";
    session.ReadCookies(attributesAlone.data(), static_cast<std::uint32_t>(attributesAlone.size()));
    EXPECT_EQ(cookies.GetNumItems(), 2u);
}

TEST(HtmlWebSession, InputRecordsFollowTheirItem)
{
    const struct {
        const char* type;
        CPHtmlInputItem::FieldType expected;
    } cases[] = {
        {"text", CPHtmlInputItem::kText},          {"PASSWORD", CPHtmlInputItem::kPassword},
        {"radio", CPHtmlInputItem::kRadioButton},  {"checkbox", CPHtmlInputItem::kCheckBox},
        {"image", CPHtmlInputItem::kImageButton},  {"submit", CPHtmlInputItem::kSubmitButton},
        {"hidden", CPHtmlInputItem::kHidden},      {"", CPHtmlInputItem::kText},
        {"file", CPHtmlInputItem::kText},
    };
    for (const auto& c : cases) {
        CPHtmlParserItem input(kCPHtmlInputFieldItem, 0, 0);
        CPSetPascalBytes(input.fText2, c.type);
        EXPECT_EQ(CPHtmlInputItem(input).fType, c.expected) << c.type;
    }

    HtmlTestPage page("<img src=logo.png><select name=s><option>Un</option><option value=2>Deux</option><td>");
    CPHtmlInputItem image(page.Item(1));
    EXPECT_EQ(image.fKind, CPHtmlInputItem::kImageElement);
    EXPECT_EQ(Bytes(image.fName), "logo.png");
    CPHtmlInputItem record;
    record.SetData(page.Item(3));
    EXPECT_EQ(record.fKind, CPHtmlInputItem::kNone);
    EXPECT_EQ(Bytes(record.fValue), "");
    record.SetData(page.Item(2));
    record.SetData(page.Item(3));
    EXPECT_EQ(Bytes(record.fValue), "Un");
    record.SetData(page.Item(4));
    EXPECT_EQ(Bytes(record.fValue), "2");
    record.SetData(page.Item(5));
    EXPECT_EQ(Bytes(record.fName), "s");
    EXPECT_EQ(Bytes(record.fValue), "2");
}

}  // namespace
