// The maker's web service: query addresses, replies, the script-address
// cache, the update check and the trusted script sources.

#include "tests/app/application/ContainerTestSupport.h"

#include "framework/languages/CPSimpleScript.h"
#include "system/HttpClient.h"
#include "system/WebBrowser.h"
#include "tests/system/ReachabilityTestSupport.h"
#include "tests/system/RecordingSystemDoubles.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Ends with a slash because the page name and query are appended to it directly.
constexpr const char* kService = "https://service.example.org/orv/";

// Answers each request with the next scripted body; fails when none is left.
class ScriptedTransport : public HttpTransport {
public:
    std::vector<HttpRequest> requests;
    std::deque<std::string> bodies;

    HttpResponse Send(const HttpRequest& request) override
    {
        // Recorded before the answer is chosen, so a request that fails is counted as well.
        requests.push_back(request);
        HttpResponse response;
        if (bodies.empty()) {
            response.error = "no answer";
            return response;
        }
        response.ok = true;
        response.status = 200;
        response.body.assign(bodies.front().begin(), bodies.front().end());
        bodies.pop_front();
        return response;
    }
};

class WebService : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        auto transport = std::make_unique<ScriptedTransport>();
        // The installer takes ownership; this plain pointer lets the tests script the transport
        // and is good until TearDown removes it.
        http = transport.get();
        InstallHttpTransport(std::move(transport));
        InstallWebBrowser(std::make_unique<RecordingWebBrowser>(opened));
        // Lets the container run its real update check, which these tests are about.
        container.realUpdateCheck = true;
        container.IContainer();  // no service yet: the start-up check asks nothing
        gGlobalPrefs->SetWebServiceAddress(PStr(kService));
    }
    void TearDown() override
    {
        // The doubles are global and the browser writes into the opened list of this fixture, so
        // they go before the members do. The trusted sources are global too and are emptied for
        // the next test.
        InstallHttpTransport(nullptr);
        InstallWebBrowser(nullptr);
        CPSetTrustedScriptSources({});
        ContainerFixture::TearDown();
    }

    // The "URL" value of a reply, or nothing when the query answers false.
    std::optional<std::string> UrlOf(const std::string& body)
    {
        // Replaces the whole queue, so a body left by an earlier case cannot answer this one.
        http->bodies = {body};
        unsigned char value[256] = {0};
        if (!container.GetORVWebSiteInfo(PStr("devisesUpdateScript"), nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                         PStr("URL"), value, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
            return std::nullopt;
        return Bytes(value);
    }
    // A message of the update check as the dialogs get it.
    static std::string CheckMessage(std::string_view utf8)
    {
        unsigned char text[256];
        return Bytes(CPUtf8ToPString(utf8, text));
    }
    static void SetLastCheck(int daysAgo)
    {
        // Dates are in seconds: 7 days ago is today minus 604800.
        gGlobalPrefs->SetLastNewVersionCheckDate(CPGetDate() - static_cast<CPDate>(daysAgo) * 86400u);
    }

    // The network counts as reachable unless a test opens a second scope that says otherwise.
    FakeReachability::Scope network{true};
    ScriptedTransport* http = nullptr;
    std::vector<std::string> opened;
    TestContainer container;
};

TEST_F(WebService, RepliesAreReadAsKeyAndValueLines)
{
    // A tab parts key from value; CR, LF or both end a line. No value stands for a query that
    // answers false, which is not the same as an empty value.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"URL\tv\r", "v"},                                        // the last pair ends the reply
        {"URL\tv", "v"},                                          // with no line end at all
        {"url\thttps://a.example/x\r\n", "https://a.example/x"},  // keys match regardless of case
        {"URL\tfirst\rB\tx\ty\rURL\tlater\r", "first"},           // three fields end the reading
        {"URL\tone\nURL\ttwo\r\n\r\n", "two"},                    // the last one wins
        {"NOTE\r\nURL\tv\r", std::nullopt},                       // a key alone ends the reading
        {"", std::nullopt},
        {"OTHER\tv\r", std::nullopt},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(UrlOf(body), expected) << body;

    // A field longer than 255 bytes is cut, not carried over.
    EXPECT_EQ(UrlOf("URL\t" + std::string(300, 'x') + "\r"), std::string(255, 'x'));
}

TEST_F(WebService, QueriesCarryTheStandardValuesEncoded)
{
    http->bodies = {"KEY\tk1\r"};
    unsigned char key[256];
    ASSERT_TRUE(container.GetiPhoneSoldesKEY(key));
    EXPECT_EQ(Bytes(key), "k1");
    ASSERT_EQ(http->requests.size(), 1u);
    // No body is left, so this check fails; its address is all that matters here.
    container.CheckApplicationVersion(true);
    ASSERT_EQ(http->requests.size(), 2u);
    // The service knows the program by these values alone.
    const char* queries[] = {"iPhoneSoldesKEY", "checkUpdates"};
    for (std::size_t i = 0; i < std::size(queries); ++i) {
        const std::string& url = http->requests[i].url;
        // The version varies, so the address is checked around it: a fixed start, a fixed end, and
        // no ampersand between them.
        const std::string start =
            std::string(kService) + "index.php?query=" + queries[i] + "&product=ORV_MIROLDA&version=";
        const std::string end = "&platform=MAC&loc=FR&reg=no";
        EXPECT_EQ(url.rfind(start, 0), 0u) << url;
        // Without this the subtraction below could wrap round on a short address.
        ASSERT_GE(url.size(), start.size() + end.size()) << url;
        EXPECT_EQ(url.substr(url.size() - end.size()), end) << url;
        EXPECT_EQ(url.find('&', start.size()), url.size() - end.size()) << url;
    }

    // A value of its own is percent-encoded.
    http->bodies = {"URL\thttps://up.example/s\rPOST\tid=1\r"};
    unsigned char address[256];
    unsigned char post[256];
    // The value is taken as Mac Roman and sent as UTF-8: 0x8E is é, hence %C3%A9. The space,
    // ampersand and equals sign are encoded too, or they would break the query into other fields.
    ASSERT_TRUE(container.GetiPhoneSoldesHTTP(address, post, PStr("a b&c=\x8E")));
    EXPECT_NE(http->requests.back().url.find("&key=a%20b%26c%3D%C3%A9"), std::string::npos);
    EXPECT_EQ(Bytes(address), "https://up.example/s");
    EXPECT_EQ(Bytes(post), "id=1");
}

TEST_F(WebService, NothingIsAskedWithoutServiceNetworkOrRoom)
{
    unsigned char value[256];
    // Queues a good reply on each call, so a false answer comes from the refusal under test and
    // not from a lack of replies.
    auto ask = [&](const unsigned char* p6) {
        http->bodies = {"KEY\tk\r"};
        return container.GetORVWebSiteInfo(PStr("iPhoneSoldesFTP"), p6, nullptr, nullptr, nullptr, nullptr, 0,
                                           PStr("KEY"), value, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    };
    // An address over 255 characters is refused whole.
    EXPECT_FALSE(ask(PStr(std::string(200, 'k'))));
    EXPECT_TRUE(http->requests.empty());

    // In turn: no service, one that is not https, and https without a host. None of them leads to
    // a request.
    for (const char* base : {"", "http://service.example.org/", "https://"}) {
        gGlobalPrefs->SetWebServiceAddress(PStr(base));
        EXPECT_FALSE(ask(nullptr)) << base;
    }
    EXPECT_TRUE(http->requests.empty());

    gGlobalPrefs->SetWebServiceAddress(PStr(kService));
    EXPECT_TRUE(ask(nullptr));
    // The network test is given the host alone, without scheme or path.
    EXPECT_EQ(network.asked.back(), "service.example.org");
    http->requests.clear();
    {
        // Offline for this block alone; the scope's end brings the outer answer back.
        FakeReachability::Scope offline(false);
        EXPECT_FALSE(ask(nullptr));
        EXPECT_TRUE(http->requests.empty());
    }
    // These refusals are silent: it is left to the caller to tell the user.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(WebService, ScriptAddressesAreAskedOnceAndOnlyOverHttps)
{
    unsigned char url[256];
    // The reply is well formed but its address is plain http. It is refused and not kept, so the
    // next call asks again.
    http->bodies = {"URL\thttp://rates.example/script\r"};
    EXPECT_FALSE(container.GetDevisesUpdateScriptURL(url));

    // The second body is a trap for the cache: if the repeated call below asked the service, it
    // would get the other address.
    http->bodies = {"URL\thttps://rates.example/script\r", "URL\thttps://elsewhere.example/script\r"};
    ASSERT_TRUE(container.GetDevisesUpdateScriptURL(url));
    EXPECT_EQ(Bytes(url), "https://rates.example/script");
    ASSERT_TRUE(container.GetDevisesUpdateScriptURL(url));
    EXPECT_EQ(Bytes(url), "https://rates.example/script");
    // One request for the refused address and one for the accepted; the repeated call made none.
    EXPECT_EQ(http->requests.size(), 2u);

    // Each script has its own entry; the key is never kept.
    ASSERT_TRUE(container.GetTitreUpdateScriptURL(url));
    EXPECT_EQ(Bytes(url), "https://elsewhere.example/script");
    http->bodies = {"KEY\tk1\r", "KEY\tk2\r"};
    unsigned char key[256];
    // Two calls use up both replies, and the second key differs from the first, which shows a new
    // request was made.
    ASSERT_TRUE(container.GetiPhoneSoldesKEY(key));
    ASSERT_TRUE(container.GetiPhoneSoldesKEY(key));
    EXPECT_EQ(Bytes(key), "k2");
    unsigned char support[256];
    // The queue is empty by now, so the service gives no answer.
    EXPECT_FALSE(container.GetSupportURL(support));
}

TEST_F(WebService, TheScheduledCheckRunsWhenDue)
{
    struct Case {
        const char* name;
        // With no value the stored date is removed, as for a program that has never checked.
        std::optional<int> lastCheckDaysAgo;
        bool doIt;
        bool asks;
    };
    const std::vector<Case> cases = {
        {"the day the delay ends", 7, true, false},
        {"the day after", 8, true, true},
        {"never checked", std::nullopt, true, true},
        {"checks turned off", 30, false, false},
    };
    for (const Case& c : cases) {
        http->requests.clear();
        gGlobalPrefs->SetCheckForNewVersion(c.doIt);
        if (c.lastCheckDaysAgo)
            SetLastCheck(*c.lastCheckDaysAgo);
        else
            settings->Remove("ORVCheckNewVersion:LastDate");
        // False means the scheduled check, true the user's own. The queue is empty throughout, so
        // these requests fail after being counted.
        container.CheckApplicationVersion(false);
        ASSERT_EQ(http->requests.size(), c.asks ? 1u : 0u) << c.name;
        if (c.asks) {
            // The scheduled check waits ten seconds at most, against sixty for the one the user
            // asks for below.
            EXPECT_LE(http->requests[0].timeoutMilliseconds, 10000) << c.name;
        }
    }
    // Turned off, the user's own check still asks, and waits as long as
    // any download.
    http->requests.clear();
    container.CheckApplicationVersion(true);
    ASSERT_EQ(http->requests.size(), 1u);
    EXPECT_EQ(http->requests[0].timeoutMilliseconds, 60000);
    EXPECT_NE(http->requests[0].url.find("query=checkUpdates&"), std::string::npos);
}

TEST_F(WebService, TheCheckShowsWhatTheServiceSaysAndRecordsTheDay)
{
    // No service configured: the user who asked is told, nothing is asked.
    gGlobalPrefs->SetWebServiceAddress(PStr(""));
    container.CheckApplicationVersion(true);
    EXPECT_TRUE(http->requests.empty());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, CheckMessage("La recherche de mise à jour est impossible : aucun service de "
                                                     "mise à jour n'est configuré."));
    gGlobalPrefs->SetWebServiceAddress(PStr(kService));
    dialogs.shown.clear();

    // No reply: the date stays as it was; the user who asked is told.
    settings->Remove("ORVCheckNewVersion:LastDate");
    container.CheckApplicationVersion(true);
    EXPECT_FALSE(gGlobalPrefs->HasLastNewVersionCheckDate());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, CheckMessage("La recherche de mise à jour n'a pas pu aboutir : le service de mise "
                                                 "à jour n'a pas répondu."));
    // Nor does the scheduled check say anything.
    dialogs.shown.clear();
    // Thirty days make the check due, so the silence below is that of a failed request and not of
    // a check that was skipped.
    SetLastCheck(30);
    container.CheckApplicationVersion(false);
    EXPECT_TRUE(dialogs.shown.empty());
    settings->Remove("ORVCheckNewVersion:LastDate");

    // No update and no message: the user who asked is told so, the day
    // recorded.
    http->bodies = {"MESSAGE\t\r\n"};
    container.CheckApplicationVersion(true);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, CheckMessage("Aucune mise à jour n'est disponible."));
    ASSERT_TRUE(gGlobalPrefs->HasLastNewVersionCheckDate());
    EXPECT_EQ(CPCompareDates(gGlobalPrefs->GetLastNewVersionCheckDate(), CPGetDate(), false), 0);

    // A message without an update, on request: an alert, entities read.
    dialogs.shown.clear();
    http->bodies = {"UPDATE\tN\rMESSAGE\tVersion &agrave; jour\r"};
    container.CheckApplicationVersion(true);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The entity &agrave; becomes 0x88, à in Mac Roman, the encoding the dialogs are given.
    EXPECT_EQ(dialogs.shown[0].message, "Version \x88 jour");
    // No cancel button: there is nothing to confirm, so this is a plain alert.
    EXPECT_TRUE(dialogs.shown[0].cancelButton.empty());

    // An update: the download page opens when confirmed, over https only.
    struct Case {
        const char* web;
        bool confirmed;
        std::vector<std::string> opened;
    };
    // The last two are confirmed and still open nothing, because the scheme is checked after the
    // user's answer or regardless of it.
    const std::vector<Case> cases = {
        {"https://example.org/telecharger", true, {"https://example.org/telecharger"}},
        {"https://example.org/telecharger", false, {}},
        {"http://example.org/telecharger", true, {}},
        {"file:///etc/passwd", true, {}},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        opened.clear();
        dialogs.answers = {c.confirmed};
        // Key and value are in lower case here, and the update is recognized all the same.
        http->bodies = {std::string("update\ty\rMESSAGE\tNouvelle version\rWEB\t") + c.web + "\r"};
        // Needed on each turn, since the run before recorded today and the check would no longer
        // be due.
        SetLastCheck(30);
        container.CheckApplicationVersion(false);
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.web;
        EXPECT_EQ(dialogs.shown[0].message, "Nouvelle version");
        EXPECT_FALSE(dialogs.shown[0].cancelButton.empty());
        EXPECT_EQ(opened, c.opened) << c.web;
    }
}

TEST_F(WebService, OnlyConfiguredScriptSourcesAreTrusted)
{
    const PStr address("https://scripts.example.org/rates/devises.txt");
    // Nothing configured: nothing trusted, even after start-up.
    CPSetTrustedScriptSources({"https://scripts.example.org/"});
    TestContainer fresh;
    fresh.IContainer();
    EXPECT_FALSE(CPIsTrustedScriptAddress(address));

    // The call succeeds although two entries are dropped: the http and ftp sources are left out
    // and the https one is kept.
    ASSERT_TRUE(gGlobalPrefs->SetTrustedScriptSources(
        {"https://scripts.example.org/rates/", "http://plain.example.org/", "ftp://x.example.org/"}));
    EXPECT_EQ(gGlobalPrefs->GetTrustedScriptSources(),
              (std::vector<std::string>{"https://scripts.example.org/rates/"}));
    // The sources are taken over from the preferences in IContainer, so a container started after
    // the change is needed.
    TestContainer configured;
    configured.IContainer();
    EXPECT_TRUE(CPIsTrustedScriptAddress(address));
    // Same host but outside the configured folder: the whole prefix must match, not the host
    // alone.
    EXPECT_FALSE(CPIsTrustedScriptAddress(PStr("https://scripts.example.org/other/x.txt")));
    EXPECT_FALSE(CPIsTrustedScriptAddress(PStr("http://plain.example.org/x.txt")));
}

TEST_F(WebService, HomeAndAssistanceGoToTheFrontMainWindow)
{
    // Records the two calls of interest; the other overrides are there because the interface needs
    // them to be instantiated.
    struct Window : ORVMainWindowInterface {
        std::vector<std::string> calls;
        bool SelectDocumentItem(short, bool, bool) override { return true; }
        void SelectDisplay(short, bool) override {}
        void GoHome() override { calls.push_back("home"); }
        void GoAssistance() override { calls.push_back("assistance"); }
        bool DoCommand(unsigned long) override { return false; }
    } window;
    container.DoGoHome();  // no window: nothing
    // The global points at a local object, so it is cleared below before that object goes out of
    // scope.
    gFrontMainWindow = &window;
    container.DoGoHome();
    container.DoGetSupportInfos();
    gFrontMainWindow = nullptr;
    // Two entries, not three: the call made while no window was in front left no trace.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"home", "assistance"}));
}

}  // namespace
