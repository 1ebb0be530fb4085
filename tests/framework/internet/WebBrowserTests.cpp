// The browser hand-off, the connection state and downloads with a time limit.

#include "framework/internet/CPDownload.h"
#include "framework/internet/CPReachability.h"
#include "framework/internet/CPWebBrowser.h"

#include "system/HttpClient.h"
#include "system/PreferencesDomain.h"
#include "system/WebBrowser.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/ReachabilityTestSupport.h"
#include "tests/system/RecordingSystemDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WebBrowser, OnlyWebMailAndPhoneAddressesAreHandedOver)
{
    // The recording browser fills this list through a reference, so the list is declared before
    // the browser is installed and the browser is uninstalled before the list goes away.
    std::vector<std::string> opened;
    InstallWebBrowser(std::make_unique<RecordingWebBrowser>(opened));
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/page?x=1", true}, {"HTTP://example.org/", true},
        {"file:///etc/passwd", false},          {"javascript:alert(1)", false},
        {"ftp://example.org/", false},          {"https://", false},
        {"https://example.org/a b", false},     {"", false},
        {"mailto:a@b.fr%3Fcc=x", true},         {"tel:0612345678", true},
        {"callto:0612345678", false},           {"mailto:a@b.fr\nBcc: x", false},
    };
    // Both sides are checked for each address: the call returns whether it handed the address
    // over, and a refused one must leave no trace in the recorded list below.
    for (const auto& [address, handed] : cases)
        EXPECT_EQ(CPDisplayWebBrowser(PStr(address)), handed) << address;
    // Accepted addresses arrive unchanged and in the order of the calls. The scheme is matched
    // without case yet stays "HTTP", and the encoded "%3F" is not decoded.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/page?x=1", "HTTP://example.org/",
                                                "mailto:a@b.fr%3Fcc=x", "tel:0612345678"}));
    InstallWebBrowser(nullptr);
}

TEST(Reachability, TheConnectionStateFollowsThePublicProbe)
{
    for (bool online : {true, false}) {
        FakeReachability::Scope network(online);
        // The start value is the one state that neither round expects, so a call that succeeds
        // without writing the status fails the comparison.
        CPInternetConnectionStatus status = kCPInternetNeedsConnection;
        ASSERT_TRUE(CPGetInternetConnectionStatus(&status));
        EXPECT_EQ(status, online ? kCPInternetReachable : kCPInternetUnreachable);
        EXPECT_EQ(CPIsConnectedToInternet(), online);
        // The assertion stops the test before front() is called on an empty list, which would be
        // undefined behaviour.
        ASSERT_FALSE(network.asked.empty());
        EXPECT_FALSE(network.asked.front().empty());
    }
}

// The middle case separates the two questions: with kOnceConnected a host counts as reachable,
// while CPIsConnectedToInternet still answers false.
TEST(Reachability, AnOnDemandLinkReachesHostsButIsNotAConnection)
{
    const struct {
        HostReach network;
        CPInternetConnectionStatus status;
        bool connected;
        bool hostReached;
    } cases[] = {
        {HostReach::kUnreachable, kCPInternetUnreachable, false, false},
        {HostReach::kOnceConnected, kCPInternetNeedsConnection, false, true},
        {HostReach::kNow, kCPInternetReachable, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.status));
        FakeReachability::Scope network(c.network);
        CPInternetConnectionStatus status = CPInternetConnectionStatus(0);
        ASSERT_TRUE(CPGetInternetConnectionStatus(&status));
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(CPIsConnectedToInternet(), c.connected);
        EXPECT_EQ(CPHostCanBeReached(PStr("www.example.org")), c.hostReached);
    }
}

TEST(Reachability, TheProbeHostIsASetting)
{
    // The preferences live in memory for this test, so the probe host written below does not stay
    // in the domain the other tests use. The former domain is put back at the end.
    auto previous = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
    FakeReachability::Scope network(true);
    CPInternetConnectionStatus status;
    ASSERT_TRUE(CPGetInternetConnectionStatus(&status));
    PreferenceValue host;
    host.text = "probe.example.net";
    ASSERT_TRUE(ApplicationPreferencesDomain().SetValue(kCPInternetProbeHostKey, host));
    ASSERT_TRUE(CPGetInternetConnectionStatus(&status));
    // One fake records both calls. The default host comes first because the key is not set yet,
    // then the host from the setting, so the preference is read again at each call and not kept
    // from the first.
    EXPECT_EQ(network.asked, (std::vector<std::string>{kCPDefaultInternetProbeHost, "probe.example.net"}));
    InstallPreferencesDomain(std::move(previous));
}

TEST(WebBrowser, TheNumberedFormHandsOverAsTheFirst)
{
    // The form with a number keeps the same filter on addresses as the plain one: the file address
    // is refused and does not reach the recorder.
    std::vector<std::string> opened;
    InstallWebBrowser(std::make_unique<RecordingWebBrowser>(opened));
    EXPECT_TRUE(CPDisplayWebBrowser(PStr("https://example.org/"), 7u));
    EXPECT_FALSE(CPDisplayWebBrowser(PStr("file:///etc/passwd"), 7u));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/"});
    InstallWebBrowser(nullptr);
}

// Answers each request with status 200 and the two bytes "ok", and notes only the time limit it
// was given. The list belongs to the test because the transport itself is given away when it is
// installed.
class TimedTransport : public HttpTransport {
public:
    explicit TimedTransport(std::vector<int>& timeouts) : mTimeouts(timeouts) {}
    HttpResponse Send(const HttpRequest& request) override
    {
        mTimeouts.push_back(request.timeoutMilliseconds);
        HttpResponse response;
        response.ok = true;
        response.status = 200;
        response.body = {'o', 'k'};
        return response;
    }

private:
    std::vector<int>& mTimeouts;
};

TEST(Download, ATimeLimitOfItsOwnReplacesTheMinute)
{
    std::vector<int> timeouts;
    InstallHttpTransport(std::make_unique<TimedTransport>(timeouts));
    Handle content = nullptr;
    // The limit is given in seconds and reaches the transport in milliseconds, so 5 becomes 5000.
    // Without the argument the transport gets 60000.
    ASSERT_TRUE(CPDownloadURL(PStr("https://example.org/a"), &content, 5));
    EXPECT_EQ(CPGetHandleSize(content), 2);
    CPDisposeHandle(content);
    ASSERT_TRUE(CPDownloadURL(PStr("https://example.org/a"), &content));
    CPDisposeHandle(content);
    // A limit of 0 is refused before the transport is asked, which is why the list of time limits
    // holds two values after three calls.
    EXPECT_FALSE(CPDownloadURL(PStr("https://example.org/a"), &content, 0));
    EXPECT_EQ(content, nullptr);
    EXPECT_EQ(timeouts, (std::vector<int>{5000, 60000}));
    InstallHttpTransport(nullptr);
}

}  // namespace
