// Requests of the web sessions and one-call downloads against a server on
// this machine, or a transport double where the address must be elsewhere.

#include "framework/internet/CPDownload.h"
#include "framework/internet/CPHtmlWebPage.h"
#include "framework/internet/CPHtmlWebSession.h"
#include "framework/persistence/CPFileUtils.h"

#include "system/HttpClient.h"
#include "system/SystemInfo.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/internet/HtmlTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"
#include "tests/system/LocalHttpServer.h"
#include "tests/system/RecordingSystemDoubles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The length comes from the handle's size and not from a terminator, so answers with null bytes
// are compared whole. The handle must not be null, as it is dereferenced twice.
std::string AnswerText(Handle handle)
{
    return std::string(*handle, std::size_t(CPGetHandleSize(handle)));
}

// An empty domain makes a cookie that goes to whatever host is asked. The tests that need a bound
// or a secure cookie pass the last two arguments.
CPHtmlCookie SessionCookie(const std::string& name, const std::string& value, const std::string& domain = {},
                           bool secure = false)
{
    CPHtmlCookie cookie = MakeCookie(name, value);
    CPSetPascalBytes(cookie.fDomain, domain);
    cookie.fSecure = secure;
    return cookie;
}

// The value of a header line of a request as the server saw it; empty
// without one.
std::string HeaderField(const std::string& request, const std::string& name)
{
    // The line break before the name ties the match to the start of a header line, so the same
    // word inside a value or in the request line is not taken. The case of the name must match
    // exactly.
    const std::size_t at = request.find("\r\n" + name + ": ");
    if (at == std::string::npos)
        return {};
    // The 4 skips the line break in front and the ": " behind the name. For "Cookie", six
    // characters long, the value starts ten bytes after the match.
    const std::size_t start = at + name.size() + 4;
    return request.substr(start, request.find("\r\n", start) - start);
}

std::vector<std::string> PropertyNames(const CPHtmlWebSession& session)
{
    CPArray_T<CPHtmlPageProp> properties{5};
    session.GetProperties(properties);
    std::vector<std::string> names;
    // Items of the array are numbered from 1, so the loop includes the count itself.
    for (unsigned int i = 1; i <= properties.GetNumItems(); ++i)
        names.push_back(Bytes(static_cast<const CPHtmlPageProp*>(properties.ItemAddress(i))->fName));
    return names;
}

TEST(WebSessionRequests, AGetSendsTheFormValuesAsTheQuery)
{
    // The server picks its answer by the exact path and query, so a query put together differently
    // would not get the expected text. An address that ends in "?" gets no second one, while
    // "/q?x=2" does not end in it and becomes "/q?x=2?a=1". The space in "c d" is sent as "+".
    LocalHttpServer server({{"/q?a=1", {200, "plain", {}}},
                            {"/q?x=2?a=1", {200, "second mark", {}}},
                            {"/q?a=1&b=c+d", {200, "two", {}}}});
    const struct {
        std::string address;
        std::vector<std::pair<std::string, std::string>> values;
        std::string answer;
    } cases[] = {
        {server.Url("/q?"), {{"a", "1"}}, "plain"},
        {server.Url("/q"), {{"a", "1"}}, "plain"},
        {server.Url("/q?x=2"), {{"a", "1"}}, "second mark"},
        {server.Url("/q"), {{"a", "1"}, {"b", "c d"}}, "two"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Form values stay with their session and add up, so each case starts with a new one.
        CPHtmlWebSession session;
        for (const auto& [name, value] : c.values)
            session.AddFormValue(PStr(name), PStr(value));
        Handle answer = nullptr;
        ASSERT_TRUE(session.Get(PStr(c.address), &answer));
        EXPECT_EQ(AnswerText(answer), c.answer);
        CPDisposeHandle(answer);
    }
    EXPECT_EQ(server.Requested(), (std::vector<std::string>{"/q?a=1", "/q?a=1", "/q?x=2?a=1", "/q?a=1&b=c+d"}));
}

TEST(WebSessionRequests, APageTakesTheAddressThatAnswered)
{
    LocalHttpServer server({{"/old", {302, "", "/new"}}, {"/new", {200, "<p>moved</p>", {}}}});
    CPHtmlWebSession session;
    CPHtmlWebPage page;
    // The server sends "/old" on to "/new", and both the page and the session end up with the
    // second address.
    session.Get(PStr(server.Url("/old")), page);
    unsigned char text[256];
    EXPECT_EQ(Bytes(page.GetUrl(text)), server.Url("/new"));
    EXPECT_EQ(Bytes(page.GetContent(text)), "<p>moved</p>");
    EXPECT_EQ(Bytes(session.GetRequestUrl(text)), server.Url("/new"));
    // The session now points at the page it got.
    CPHtmlWebPage again;
    // Called with only a page, Get asks for the address the session holds. "/old" is therefore
    // requested once and "/new" twice.
    session.Get(again);
    EXPECT_EQ(Bytes(again.GetContent(text)), "<p>moved</p>");
    EXPECT_EQ(server.Requested(), (std::vector<std::string>{"/old", "/new", "/new"}));

    // A 255-byte address with a query keeps only what precedes the "?".
    const std::string prefix = server.Url("/long?q=");
    // 255 is the longest text that the length byte of a Pascal string can describe, so this is the
    // longest address a caller can pass.
    const std::string longAddress = prefix + std::string(255 - prefix.size(), 'x');
    // The server knows its answers by path and query, so the part with scheme, host and port is
    // cut off first.
    server.SetAnswer(longAddress.substr(server.Url("").size()), {200, "long", {}});
    CPHtmlWebSession longSession;
    longSession.Get(PStr(longAddress), page);
    // The content proves that the whole address with its query was sent, since the answer is
    // registered under exactly that. Only the address kept afterwards is shortened.
    EXPECT_EQ(Bytes(page.GetContent(text)), "long");
    EXPECT_EQ(Bytes(page.GetUrl(text)), server.Url("/long"));
    EXPECT_EQ(Bytes(longSession.GetRequestUrl(text)), server.Url("/long"));
}

TEST(WebSessionRequests, APostSendsItsBodyUnchangedWithItsLength)
{
    LocalHttpServer server({{"/post", {200, "posted", {}}}});
    // The explicit length carries the body past its embedded null, where a plain C string would
    // end after 12 bytes. 17 covers the 16 characters written here and the closing null of the
    // literal.
    const std::string body("a=b c&d=\xE9t\xE9/\0end", 17);
    CPHtmlWebSession session;
    Handle bytes = CPNewHandle(body.data(), long(body.size()));
    // The 26 old bytes outnumber the 6 of "posted", so a handle that was filled but not resized
    // would show leftover text.
    Handle answer = CPNewHandle("an older and longer answer", 26);
    ASSERT_TRUE(session.Post(PStr(server.Url("/post")), bytes, &answer));
    CPDisposeHandle(bytes);
    EXPECT_EQ(AnswerText(answer), "posted");  // the caller's handle, resized
    CPDisposeHandle(answer);

    const std::string request = server.Requests().at(0);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test of the prefix.
    EXPECT_EQ(request.rfind("POST /post ", 0), 0u);
    EXPECT_EQ(HeaderField(request, "Content-Length"), "17");
    EXPECT_EQ(request.find("Content-Length", request.find("Content-Length") + 1), std::string::npos) << "sent once";
    EXPECT_EQ(request.substr(request.size() - body.size()), body);
    // The length field belongs to the one request and does not remain among the session's
    // properties.
    EXPECT_TRUE(PropertyNames(session).empty());

    // Without an answer variable nothing is kept, and the result says so.
    EXPECT_FALSE(session.Post(PStr(server.Url("/post")), PStr("x=1"), nullptr));
    EXPECT_EQ(HeaderField(server.Requests().at(1), "Content-Length"), "3");

    // A page posts the session's form values.
    session.AddFormValue(PStr("who"), PStr("a b/c"));
    CPHtmlWebPage page;
    // No address is given here: the session still points at "/post" from the calls before. The
    // last 11 bytes are the encoded form, with "+" for the space and "%2F" for the slash.
    session.Post(page);
    unsigned char text[256];
    EXPECT_EQ(Bytes(page.GetContent(text)), "posted");
    EXPECT_EQ(server.Requests().at(2).substr(server.Requests().at(2).size() - 11), "who=a+b%2Fc");
}

TEST(WebSessionRequests, TheCookieFieldGoesOnlyWithCookiesAndIsTheOnlyProperty)
{
    LocalHttpServer server({{"/a", {200, "a", {}}}});
    for (bool withCookie : {false, true}) {
        SCOPED_TRACE(withCookie);
        CPArray_T<CPHtmlCookie> cookies{5};
        if (withCookie)
            cookies.AddItem(SessionCookie("sid", "42"));
        CPHtmlWebSession session;
        session.SetCookies(&cookies);
        // Two requests run on the same session, so a cookie property added a second time instead
        // of replaced would show in the list of names.
        for (bool post : {false, true}) {
            Handle answer = nullptr;
            ASSERT_TRUE(post ? session.Post(PStr(server.Url("/a")), PStr("k=v"), &answer)
                             : session.Get(PStr(server.Url("/a")), &answer));
            CPDisposeHandle(answer);
            const std::string request = server.Requests().back();
            // The version stands once at the front, the value is quoted, and the path follows its
            // cookie. Without cookies the field is absent, which HeaderField reports as empty
            // text.
            EXPECT_EQ(HeaderField(request, "Cookie"), withCookie ? "$Version=\"1\";sid=\"42\";$Path=/" : "");
            EXPECT_EQ(PropertyNames(session), withCookie ? std::vector<std::string>{"Cookie"}
                                                         : std::vector<std::string>{});
        }
    }
}

TEST(WebSessionRequests, AServerCookieComesBackWithTheNextRequest)
{
    LocalHttpServer server({{"/login", {200, "in", {}, false, {"Set-Cookie: jar=j1; Path=/"}}},
                            {"/account", {200, "statement", {}}}});
    CPArray_T<CPHtmlCookie> own{5};
    own.AddItem(SessionCookie("mine", "m"));
    CPHtmlWebSession session;
    Handle answer = nullptr;
    ASSERT_TRUE(session.Get(PStr(server.Url("/login")), &answer));
    ASSERT_TRUE(session.Get(PStr(server.Url("/account")), &answer));
    // The session has no cookie array yet, so this value can come only from what the first answer
    // set. It returns in its plain form, without version or quotes.
    EXPECT_EQ(HeaderField(server.Requests().at(1), "Cookie"), "jar=j1");
    // The session's own cookies go together with the server's.
    session.SetCookies(&own);
    ASSERT_TRUE(session.Get(PStr(server.Url("/account")), &answer));
    // The session's own cookies come first in their quoted form, then the server's after a
    // semicolon and a space, all in a single field.
    EXPECT_EQ(HeaderField(server.Requests().at(2), "Cookie"), "$Version=\"1\";mine=\"m\";$Path=/; jar=j1");
    CPDisposeHandle(answer);
    // The jar lives as long as its transport: a new one for the other tests.
    InstallHttpTransport(nullptr);
}

TEST(WebSessionRequests, ARedirectToAnotherHostIsFollowedWithoutTheSessionsCookies)
{
    LocalHttpServer other({{"/next", {200, "other host", {}}}});
    LocalHttpServer server({{"/go", {302, "", "http://localhost:" + std::to_string(other.Port()) + "/next"}}});
    CPArray_T<CPHtmlCookie> cookies{5};
    cookies.AddItem(SessionCookie("sid", "1"));
    CPHtmlWebSession session;
    session.SetCookies(&cookies);
    Handle answer = nullptr;
    ASSERT_TRUE(session.Get(PStr(server.Url("/go")), &answer));
    EXPECT_EQ(AnswerText(answer), "other host");
    CPDisposeHandle(answer);
    EXPECT_EQ(HeaderField(server.Requests().at(0), "Cookie"), "$Version=\"1\";sid=\"1\";$Path=/");
    // The request to the second host arrives with no cookie field, while the answer shows that the
    // redirect was followed to its end.
    EXPECT_EQ(HeaderField(other.Requests().at(0), "Cookie"), "");
}

TEST(WebSessionRequests, AFailureLeavesTheAnswerAndSendsNothingForABadAddress)
{
    // Only the first case gets as far as the server, which answers 404. The others are stopped
    // before sending: a byte outside ASCII, a quote and a space in the address, and in the last
    // case a line break inside the cookie's value, which would otherwise start a header line of
    // its own.
    LocalHttpServer server({{"/gone", {404, "an error page", {}}}});
    const struct {
        std::string address;
        CPHtmlCookie cookie;
        bool reachesServer;
    } cases[] = {
        {server.Url("/gone"), SessionCookie("sid", "1"), true},
        {server.Url("/caf\xE9"), SessionCookie("sid", "1"), false},
        {server.Url("/a\"b"), SessionCookie("sid", "1"), false},
        {server.Url("/a b"), SessionCookie("sid", "1"), false},
        {server.Url("/ok"), SessionCookie("sid", "1\r\nX-Injected: 1"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The server lives through all the cases, so its count is compared with the one at the
        // start of the round. The first round raises it by two, once for the handle and once for
        // the page below.
        const std::size_t before = server.Requested().size();
        CPArray_T<CPHtmlCookie> cookies{5};
        cookies.AddItem(c.cookie);
        CPHtmlWebSession session;
        session.SetCookies(&cookies);
        Handle answer = CPNewHandle("kept", 4);
        EXPECT_FALSE(session.Get(PStr(c.address), &answer));
        // The body of the 404 answer must not replace what the caller had: the four bytes are
        // still there after the failure.
        EXPECT_EQ(AnswerText(answer), "kept");
        CPDisposeHandle(answer);
        EXPECT_EQ(server.Requested().size(), before + (c.reachesServer ? 1 : 0));

        CPHtmlWebPage page;
        session.Get(PStr(c.address), page);
        // The page form returns no result here, so a failure shows as empty content. The text of
        // the error page is not taken as content either.
        EXPECT_EQ(page.ContentSize(), 0u);
    }
}

TEST(WebSessionRequests, TheLogOfAFailureNamesTheHostAndTheReasonOnly)
{
    LocalHttpServer server({{"/secret/path?token=abc", {404, "no", {}}}});
    auto owned = std::make_unique<RecordingSystemLogSink>();
    // The reference is taken before the pointer is moved, because the unique_ptr is empty
    // afterwards while the sink stays at the same place.
    RecordingSystemLogSink& log = *owned;
    auto previous = InstallSystemLogSink(std::move(owned));
    CPArray_T<CPHtmlCookie> cookies{5};
    cookies.AddItem(SessionCookie("sid", "cookie-value"));
    CPHtmlWebSession session;
    session.SetCookies(&cookies);
    session.AddFormValue(PStr("token"), PStr("abc"));
    Handle answer = nullptr;
    EXPECT_FALSE(session.Get(PStr(server.Url("/secret/path")), &answer));
    EXPECT_FALSE(CPDownloadURL(PStr(server.Url("/secret/path?token=abc")), &answer));
    // Installing the former sink hands back the recording one. The variable keeps it alive, as
    // without it the sink would be destroyed here and the reference used below would dangle.
    const auto installed = InstallSystemLogSink(std::move(previous));

    // One line for the session's request and one for the download, so both ways of failing are
    // held to the same content.
    ASSERT_EQ(log.lines.size(), 2u);
    for (const std::string& line : log.lines) {
        EXPECT_NE(line.find("127.0.0.1"), std::string::npos) << line;
        EXPECT_NE(line.find("404"), std::string::npos) << line;
        for (const char* secret : {"secret", "path", "token", "abc", "cookie-value", "sid"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

// Notes what each request would send, and answers it.
class RecordingTransport final : public HttpTransport {
public:
    explicit RecordingTransport(std::vector<HttpRequest>& sent) : mSent(sent) {}
    HttpResponse Send(const HttpRequest& request) override
    {
        // The request is copied into the test's list, so its fields can be read after the call has
        // returned and after the transport is gone.
        mSent.push_back(request);
        HttpResponse response;
        response.ok = true;
        response.status = 200;
        // Giving back the requested address makes the answer look like one that came without a
        // redirect.
        response.finalUrl = request.url;
        return response;
    }

private:
    std::vector<HttpRequest>& mSent;
};

TEST(WebSessionRequests, OwnCookiesGoToTheirDomainAndSecureOnesOverHttpsOnly)
{
    std::vector<HttpRequest> sent;
    auto previous = InstallHttpTransport(std::make_unique<RecordingTransport>(sent));
    CPArray_T<CPHtmlCookie> cookies{5};
    cookies.AddItem(SessionCookie("b", "1", "b.example"));
    cookies.AddItem(SessionCookie("any", "2"));
    cookies.AddItem(SessionCookie("safe", "3", "", true));
    CPHtmlWebSession session;
    session.SetCookies(&cookies);
    const struct {
        const char* address;
        const char* sentTo;
        const char* cookies;
    } cases[] = {
        {"http://b.example/x", "https://b.example/x", "$Version=\"1\";b=\"1\";$Path=/;$Domain=b.example;any=\"2\";$Path=/;"
                                                      "safe=\"3\";$Path=/"},
        {"https://www.B.example/x", "https://www.b.example/x",
         "$Version=\"1\";b=\"1\";$Path=/;$Domain=b.example;any=\"2\";$Path=/;safe=\"3\";$Path=/"},
        {"https://c.example/x", "https://c.example/x", "$Version=\"1\";any=\"2\";$Path=/;safe=\"3\";$Path=/"},
        {"https://notb.example/x", "https://notb.example/x", "$Version=\"1\";any=\"2\";$Path=/;safe=\"3\";$Path=/"},
        {"http://127.0.0.1:9/x", "http://127.0.0.1:9/x", "$Version=\"1\";any=\"2\";$Path=/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        Handle answer = nullptr;
        ASSERT_TRUE(session.Get(PStr(c.address), &answer));
        CPDisposeHandle(answer);
        ASSERT_FALSE(sent.empty());
        // The address is compared as it was sent, with https where it was raised and with the host
        // in lower case.
        EXPECT_EQ(sent.back().url, c.sentTo);
        ASSERT_EQ(sent.back().headerFields.size(), 1u);
        EXPECT_EQ(sent.back().headerFields[0].first, "Cookie");
        EXPECT_EQ(sent.back().headerFields[0].second, c.cookies);
    }
    // The recording transport is released by this statement, while the list it refers to still
    // exists.
    InstallHttpTransport(std::move(previous));
}

using DownloadFiles = TemporaryFolderTest;

// The stream is binary and read through buffer iterators, so white space, line ends and nulls all
// come through as stored. A file that cannot be opened gives empty text.
std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(DownloadFiles, AFileIsReplacedOnlyByACompleteDownload)
{
    LocalHttpServer server({{"/rates", {200, std::string("new\0rates", 9), {}}}, {"/gone", {404, "error page", {}}}});
    const std::filesystem::path path = root / "rates.bin";
    // The unnamed stream closes at the end of the statement, so the old content is on disk before
    // any download starts.
    std::ofstream(path, std::ios::binary) << "old rates";
    CPFileSpec file{path};

    // Both ways of failing are tried on the same file, an error status from the server and an
    // address that is refused, before its content is compared.
    EXPECT_FALSE(CPDownloadURL(PStr(server.Url("/gone")), file, 'ORVL', 'DATA'));
    EXPECT_FALSE(CPDownloadURL(PStr(server.Url("/caf\xE9")), file, 'ORVL', 'DATA'));
    EXPECT_EQ(FileBytes(path), "old rates");

    ASSERT_TRUE(CPDownloadURL(PStr(server.Url("/rates")), file, 'ORVL', 'DATA'));
    // The nine bytes include a null in the middle, so a file written as a C string would stop
    // after "new".
    EXPECT_EQ(FileBytes(path), std::string("new\0rates", 9));
    // A literal of four characters is an int in C++, hence the conversion to the unsigned type of
    // the codes.
    EXPECT_EQ(CPGetFileCreator(file), unsigned('ORVL'));
    EXPECT_EQ(CPGetFileType(file), unsigned('DATA'));
    // Beside it only its Finder info (the codes), no temporary file.
    for (const auto& entry : std::filesystem::directory_iterator(root))
        EXPECT_TRUE(entry.path() == path || entry.path().filename() == "._rates.bin") << entry.path();
}

TEST(Download, APostSendsItsBodyAndTheAnswerResizesTheHandle)
{
    LocalHttpServer server({{"/orders", {200, "3 orders", {}}}});
    // The 27 bytes from before shrink to the 8 of "3 orders", which shows that the caller's handle
    // is resized and not just overwritten from the start.
    Handle answer = CPNewHandle("a longer answer from before", 27);
    ASSERT_TRUE(CPDownloadURLUsingPostMethod(PStr(server.Url("/orders")), PStr("since=2024"), &answer));
    EXPECT_EQ(AnswerText(answer), "3 orders");
    CPDisposeHandle(answer);
    const std::string request = server.Requests().at(0);
    EXPECT_EQ(request.rfind("POST /orders ", 0), 0u);
    EXPECT_EQ(request.substr(request.size() - 10), "since=2024");
    EXPECT_EQ(CPURLCallbackProc(nullptr, nullptr), 0);
}

}  // namespace
