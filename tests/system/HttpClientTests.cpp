/*
 * Checks HttpGet and HttpSend from two sides. The first tests talk to a LocalHttpServer and look
 * at status, body and the modules mapped into the process. The later ones install a recording
 * transport, so no request leaves the process and the test sees which addresses and redirect
 * decisions reach a transport. The last one asks the same-host redirect rule directly, without
 * sending a request.
 */
#include "system/HttpClient.h"

#include "system/Modules.h"
#include "tests/system/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Linux lists each file mapped into the process here, shared libraries included, so finding a
// library's name in the text tells that it is loaded.
std::string MappedFiles()
{
    std::ifstream maps("/proc/self/maps");
    return std::string(std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>());
}

TEST(HttpClient, TheNetworkModuleIsMappedWithTheFirstRequest)
{
    // An earlier test in the same process may already have loaded the module, and then nothing can
    // be said about the time before the first request. The check runs only while the module is
    // still unmapped.
    if (MappedFiles().find("liborvalis_network.so") == std::string::npos) {
        EXPECT_EQ(MappedFiles().find("libQt6Network"), std::string::npos);
    }
    LocalHttpServer server({{"/rates.txt", {200, "EUR 1.0", {}}}, {"/gone", {404, "not here", {}}}});

    const HttpResponse answer = HttpGet(server.Url("/rates.txt"));
    EXPECT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(std::string(answer.body.begin(), answer.body.end()), "EUR 1.0");
    // Read again after the request, since the earlier text would not show a library loaded by it.
    const std::string maps = MappedFiles();
    EXPECT_NE(maps.find(ModuleFolder() + "/liborvalis_network.so"), std::string::npos);
    EXPECT_NE(maps.find("libQt6Network"), std::string::npos);

    const HttpResponse gone = HttpGet(server.Url("/gone"));
    EXPECT_FALSE(gone.ok);
    EXPECT_EQ(gone.status, 404);
    // The server did send "not here"; by default the body of a failed answer is dropped.
    EXPECT_TRUE(gone.body.empty());
}

TEST(HttpClient, AFailedAnswerKeepsItsBodyOnlyWhenAsked)
{
    LocalHttpServer server({{"/soap", {500, "<fault/>", {}}}, {"/missing", {404, "not here", {}}}});
    // The same 500 answer is asked for twice, so the flag is the only difference: the body is
    // empty without it and "<fault/>" with it, while ok, status and error keep the same meaning.
    for (const bool keep : {false, true}) {
        HttpRequest request;
        request.method = "POST";
        request.url = server.Url("/soap");
        request.keepBodyOnError = keep;
        const HttpResponse fault = HttpSend(request);
        EXPECT_FALSE(fault.ok);
        EXPECT_EQ(fault.status, 500);
        EXPECT_FALSE(fault.error.empty());
        EXPECT_EQ(std::string(fault.body.begin(), fault.body.end()), keep ? "<fault/>" : "");
    }
    HttpRequest missing;
    missing.url = server.Url("/missing");
    missing.keepBodyOnError = true;
    const HttpResponse gone = HttpSend(missing);
    EXPECT_FALSE(gone.ok);
    EXPECT_EQ(std::string(gone.body.begin(), gone.body.end()), "not here");
    // No answer at all keeps nothing.
    missing.url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/";
    EXPECT_TRUE(HttpSend(missing).body.empty());
}

// Records what reaches it and asks the redirect rule it was given.
class RedirectingTransport final : public HttpTransport {
public:
    explicit RedirectingTransport(std::vector<std::string> targets) : mTargets(std::move(targets)) {}

    HttpResponse Send(const HttpRequest& request) override
    {
        asked.push_back(request.url);
        // No redirect is followed: the rule that arrived with the request is asked about each
        // target in turn, adding one entry per target. A request that carries no rule counts as
        // refusing.
        for (const std::string& target : mTargets)
            allowed.push_back(request.allowRedirect && request.allowRedirect(target));
        HttpResponse response;
        response.ok = true;
        response.status = 200;
        return response;
    }

    std::vector<std::string> asked;
    std::vector<bool> allowed;

private:
    std::vector<std::string> mTargets;
};

// A recording transport in place of the network for a scope.
class RedirectingTransportScope {
public:
    explicit RedirectingTransportScope(std::vector<std::string> targets)
    {
        auto owned = std::make_unique<RedirectingTransport>(std::move(targets));
        // Taken before ownership moves into InstallHttpTransport. The pointer is for use while the
        // scope lives, as the destructor puts the previous transport back.
        transport = owned.get();
        mPrevious = InstallHttpTransport(std::move(owned));
    }
    ~RedirectingTransportScope() { InstallHttpTransport(std::move(mPrevious)); }
    RedirectingTransportScope(const RedirectingTransportScope&) = delete;
    RedirectingTransportScope& operator=(const RedirectingTransportScope&) = delete;

    RedirectingTransport* transport = nullptr;

private:
    std::unique_ptr<HttpTransport> mPrevious;
};

TEST(HttpClient, EveryTransportGetsOnlyWebAddressesAndTheWholeRedirectRule)
{
    // One target for each reason to decide: same host over https, same host down to http, another
    // host, and a scheme off the web.
    RedirectingTransportScope scope({"https://bank.example.fr/new", "http://bank.example.fr/new",
                                     "https://other.example.net/", "file:///etc/passwd"});
    RedirectingTransport& transport = *scope.transport;

    for (const char* refused : {"file:///etc/hostname", "not an address", ""})
        EXPECT_FALSE(HttpGet(refused).ok) << refused;
    // The refusal has to come before the transport: an address that is no web address must not
    // even be recorded.
    EXPECT_TRUE(transport.asked.empty());

    EXPECT_TRUE(HttpGet("https://bank.example.fr/rates").ok);
    // With no rule from the caller, only the https address on the same host passes.
    EXPECT_EQ(transport.allowed, (std::vector<bool>{true, false, false, false}));

    // The caller's own rule still cannot send a request off the web, nor
    // down to plain http.
    transport.allowed.clear();
    HttpRequest request;
    request.url = "https://bank.example.fr/rates";
    request.allowRedirect = [](const std::string&) { return true; };
    EXPECT_TRUE(HttpGet(request).ok);
    // The caller's rule replaces the same-host limit, so the third target, another host over
    // https, is now allowed. The http and file targets stay refused although the rule says yes to
    // everything.
    EXPECT_EQ(transport.allowed, (std::vector<bool>{true, false, true, false}));
}

TEST(HttpClient, PlainHttpGoesOnlyToThisMachine)
{
    RedirectingTransportScope scope(
        {"http://127.0.0.1:8080/next", "http://localhost/next", "http://bank.example.fr/next", "https://bank.example.fr/next"});
    RedirectingTransport& transport = *scope.transport;

    HttpRequest request;
    // Agrees to everything, so a refusal seen below comes from the client and not from the caller.
    request.allowRedirect = [](const std::string&) { return true; };
    for (const char* address : {"http://bank.example.fr/rates?x=1", "HTTP://bank.example.fr:8443/", "http://127.0.0.1:8080/a",
                                "http://localhost/a", "http://[::1]/a", "http://127.0.0.1.example.net/a"}) {
        request.url = address;
        EXPECT_TRUE(HttpGet(request).ok) << address;
    }
    EXPECT_EQ(transport.asked, (std::vector<std::string>{"https://bank.example.fr/rates?x=1", "https://bank.example.fr:8443/",
                                                         "http://127.0.0.1:8080/a", "http://localhost/a", "http://[::1]/a",
                                                         "https://127.0.0.1.example.net/a"}));
    // Down to plain http only on this machine, whatever the caller's rule.
    EXPECT_EQ(transport.allowed.size(), 4u * 6);
    // Six requests with four targets each give 24 entries; the first four belong to the first
    // request. Only the third target, plain http to another host, is refused.
    EXPECT_EQ(std::vector<bool>(transport.allowed.begin(), transport.allowed.begin() + 4),
              (std::vector<bool>{true, true, false, true}));

    // A header field that could start another one is not sent at all.
    transport.asked.clear();
    // Covers CR LF in a value, a lone LF, CR LF in a name, and an empty name, which is refused
    // with the same message.
    for (const auto& field : std::vector<std::pair<std::string, std::string>>{
             {"Cookie", "a=1\r\nX-Injected: 1"}, {"Cookie", "a=1\nb"}, {"X\r\nY", "1"}, {"", "1"}}) {
        request.url = "https://bank.example.fr/rates";
        request.headerFields = {field};
        const HttpResponse refused = HttpSend(request);
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.error, "a header field holds a line break");
    }
    request.method = "DELETE";
    // Emptied so that the refusal below can only be due to the method, the address being one
    // accepted above.
    request.headerFields.clear();
    EXPECT_FALSE(HttpSend(request).ok);
    EXPECT_TRUE(transport.asked.empty());
}

TEST(HttpClient, PlainDownloadsAreRedirectedOnlyOnTheirHostAndNeverDownToHttp)
{
    // Hosts compare without regard to case, and the port may change. A host that merely starts
    // with the first one, or an address that has it in its path after a user part, is another
    // host.
    const struct {
        const char* first;
        const char* target;
        bool allowed;
    } cases[] = {
        {"https://bank.example.fr/rates", "https://bank.example.fr/rates/2024", true},
        {"https://bank.example.fr/rates", "https://BANK.example.fr:8443/rates", true},
        {"http://bank.example.fr/rates", "https://bank.example.fr/rates", true},
        {"http://bank.example.fr/rates", "http://bank.example.fr/new", true},
        {"https://bank.example.fr/rates", "http://bank.example.fr/rates", false},
        {"https://bank.example.fr/rates", "https://cdn.example.net/rates", false},
        {"https://bank.example.fr/rates", "https://bank.example.fr.example.net/rates", false},
        {"https://bank.example.fr/rates", "https://user@evil.example.net/bank.example.fr", false},
        {"https://bank.example.fr/rates", "ftp://bank.example.fr/rates", false},
        {"https://bank.example.fr/rates", "not an address", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HttpSameHostRedirect(c.first, c.target), c.allowed) << c.first << " -> " << c.target;
}

}  // namespace
