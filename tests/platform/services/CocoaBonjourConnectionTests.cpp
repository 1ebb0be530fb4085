// The TCP server and the byte-stream connection on 127.0.0.1, with the
// service discovery in memory and the log recorded. Every wait is bounded
// and turns the event loop; nothing sleeps.

#include "platform/services/CocoaBonjourConnection.h"
#include "platform/services/DNSServiceDiscovery.h"
#include "system/SystemInfo.h"
#include "tests/system/RecordingSystemDoubles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>

namespace {

using ConnectionBytes = CocoaBonjourConnection::Bytes;

// The copy holds the characters alone, with no ending zero, so byte counts match the text: "hello"
// is sent and logged as 5 bytes.
ConnectionBytes BytesOf(std::string_view text)
{
    return ConnectionBytes(text.begin(), text.end());
}

// Discovery and log sink are process-wide, so each test puts doubles in place of the current ones
// and gives the old ones back at the end. The tests steer and read the doubles through the plain
// pointers dnssd and log.
class NetworkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Qt allows one application object per process and its event loop needs one, so the suite
        // makes it only if none exists yet.
        if (!QCoreApplication::instance()) {
            // QCoreApplication keeps a reference to argc and uses argv for its whole life, so both
            // are static and not locals of this function.
            static int argc = 1;
            static char name[] = "platform_services_tests";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);  // lives as long as the process
        }
    }

    void SetUp() override
    {
        auto discovery = std::make_unique<MemoryServiceDiscovery>();
        // The pointer is taken before the move, because the unique_ptr is null afterwards. It
        // stays usable only while this double is installed.
        dnssd = discovery.get();
        mPreviousDiscovery = InstallDNSServiceDiscovery(std::move(discovery));
        auto sink = std::make_unique<RecordingSystemLogSink>();
        log = sink.get();
        mPreviousSink = InstallSystemLogSink(std::move(sink));
    }

    void TearDown() override
    {
        // The fault is a static setting that outlives a test, so it is cleared here even when the
        // test stopped early at a failed assertion. Otherwise the next server to start would fail
        // too.
        CocoaTCPServer::SetSocketFaultForTesting(CocoaTCPServer::SocketFault::None);
        InstallSystemLogSink(std::move(mPreviousSink));
        InstallDNSServiceDiscovery(std::move(mPreviousDiscovery));
    }

    // Turns the event loop until the condition holds, five seconds at most.
    static bool WaitFor(const std::function<bool()>& condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            // The condition is tested before the clock, so one that already holds returns true
            // without turning the loop. On a timeout the answer is false and the caller's
            // assertion reports it.
            if (timer.elapsed() > 5000)
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return true;
    }

    // Searches for a part of a line in everything logged since SetUp. A caller can leave out the
    // parts that vary, but a match doesn't tell when the line was written.
    bool Logged(const std::string& text) const
    {
        return std::any_of(log->lines.begin(), log->lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // Neither pointer owns its double; the installed slot does. A test that installs another
    // discovery must not touch dnssd after that.
    MemoryServiceDiscovery* dnssd = nullptr;
    RecordingSystemLogSink* log = nullptr;

private:
    // These own what was installed before the test, and TearDown moves them back, which leaves
    // both null.
    std::unique_ptr<DNSServiceDiscovery> mPreviousDiscovery;
    std::unique_ptr<SystemLogSink> mPreviousSink;
};

// Keeps names and errors in the order they come, so that a test can check their number as well as
// their content. The tests declare it before the connection that reports to it, so it is destroyed
// after that connection.
struct ServerEvents : CocoaBonjourConnectionServeurDelegate {
    std::vector<std::string> enabled;
    std::vector<CocoaError> failures;
    void didEnableBonjour(CocoaBonjourConnection*, const std::string& name) override { enabled.push_back(name); }
    void didNotEnableBonjour(CocoaBonjourConnection*, const CocoaError& error) override { failures.push_back(error); }
};

// Counts calls instead of setting flags, so a callback that comes twice is noticed: opened must
// still be 1 after a second client has tried.
struct ConnectionEvents : CocoaBonjourConnectionDelegate {
    int opened = 0, dataAvailable = 0, closed = 0;
    void connectionOpenCompleted(CocoaBonjourConnection*) override { ++opened; }
    void streamHasDataAvailable(CocoaBonjourConnection*) override { ++dataAvailable; }
    void connectionClosed(CocoaBonjourConnection*) override { ++closed; }
};

// Connects the client end once its service is resolved.
struct Resolver : CocoaNetServiceDelegate {
    // Must be set before resolving starts, since the callback uses it without a null check.
    CocoaBonjourConnection* connection = nullptr;
    int failures = 0;
    void netServiceDidResolveAddress(CocoaNetService&) override { connection->didResolve(); }
    void netServiceDidNotResolve(CocoaNetService&, const CocoaError&) override { ++failures; }
};

// A stream that takes what it is told to and reads what it is given.
struct ScriptedStream : CocoaStream {
    // The most bytes one write accepts. At 0, the initial value, the stream reports space and yet
    // takes nothing.
    std::size_t takes = 0;
    ConnectionBytes written;
    long readResult = 0;
    bool ended = false;
    void setClient(CocoaStreamClient*) override {}
    void open() override {}
    void close() override {}
    bool hasSpaceAvailable() override { return true; }
    long write(const std::uint8_t* bytes, std::size_t count) override
    {
        // Imitates a short write: with takes at 3 and 7 bytes offered, 3 are recorded and 3 is
        // returned. The caller has to keep the other 4.
        const std::size_t taken = std::min(count, takes);
        written.insert(written.end(), bytes, bytes + taken);
        return long(taken);
    }
    // Gives back the scripted result and leaves the buffer alone, so only results that promise no
    // data make sense here, such as the default 0.
    long read(std::uint8_t*, std::size_t) override { return readResult; }
    bool atEnd() override { return ended; }
};

TEST_F(NetworkTest, TheServerListensOnAPortTheSystemChose)
{
    CocoaTCPServer server;
    // Port 0 means not started; the system's choice is known only once start has succeeded.
    EXPECT_EQ(server.port(), 0);
    CocoaError error;
    ASSERT_TRUE(server.start(&error));
    ASSERT_NE(server.port(), 0);
    // The address differs on each run, so the pattern fixes only its form, eight upper-case hex
    // digits. The bars and parentheses are escaped because they have a meaning in a regular
    // expression.
    EXPECT_TRUE(std::regex_match(
        server.description(), std::regex("<CocoaTCPServer = 0x[0-9A-F]{8} \\| port " + std::to_string(server.port()) +
                                         " \\| netService = \\(null\\)>")))
        << server.description();

    // The port is in host order: a client reaches it (and, as nobody takes
    // the connection, is closed at once).
    QTcpSocket client;
    // The signal sets a flag that stays set. Polling the socket's state could miss the short time
    // between the connection and its closing.
    bool connected = false;
    QObject::connect(&client, &QTcpSocket::connected, [&] { connected = true; });
    client.connectToHost("127.0.0.1", server.port());
    EXPECT_TRUE(WaitFor([&] { return connected; }));
    EXPECT_TRUE(server.stop());
}

TEST_F(NetworkTest, SocketFailuresGiveTheirCodes)
{
    const struct {
        CocoaTCPServer::SocketFault fault;
        long code;
    } cases[] = {{CocoaTCPServer::SocketFault::Create, kTCPServerNoSocketsAvailable},
                 {CocoaTCPServer::SocketFault::Bind, kTCPServerCouldNotBindToIPv4Address}};
    // Each fault is tried on a fresh server, first with an error to fill in and then with a null
    // one, which must fail in the same way without being written to.
    for (const auto& c : cases) {
        CocoaTCPServer::SetSocketFaultForTesting(c.fault);
        CocoaTCPServer server;
        CocoaError error;
        EXPECT_FALSE(server.start(&error));
        EXPECT_EQ(error.domain, kTCPServerErrorDomain);
        EXPECT_EQ(error.code, c.code);
        EXPECT_FALSE(server.start(nullptr));
        EXPECT_FALSE(server.enableBonjourWithDomain("", std::string("_orv._tcp."), "x")) << "nothing to publish";
    }
    // The same fault seen one level up: the connection object is still created, but it has no
    // server, and the cause is found in the log. Advertising must then be refused without using
    // the null server.
    CocoaTCPServer::SetSocketFaultForTesting(CocoaTCPServer::SocketFault::Create);
    ServerEvents events;
    auto connection = CocoaBonjourConnection::initServerWithDelegate(&events);
    EXPECT_EQ(connection->server(), nullptr);
    EXPECT_TRUE(Logged("Failed creating server: TCPServerErrorDomain 3"));
    EXPECT_FALSE(connection->startAdvertisingWithDomain("", "orv", "x"));
}

TEST_F(NetworkTest, PublicationIsHeardOrRefusedClearly)
{
    EXPECT_EQ(CocoaTCPServer::bonjourTypeFromIdentifier("orv"), "_orv._tcp.");
    // An empty identifier gives no type at all instead of "_._tcp.", which is why advertising with
    // one is refused further down.
    EXPECT_EQ(CocoaTCPServer::bonjourTypeFromIdentifier(""), std::nullopt);

    ServerEvents events;
    auto connection = CocoaBonjourConnection::initServerWithDelegate(&events);
    ASSERT_NE(connection->server(), nullptr);
    EXPECT_FALSE(connection->startAdvertisingWithDomain("", "", "Bureau"));
    EXPECT_FALSE(connection->isAdvertising());

    ASSERT_TRUE(connection->startAdvertisingWithDomain("", "orv", "Bureau"));
    EXPECT_TRUE(connection->isAdvertising());
    // The registered name arrives through the delegate, so the loop has to turn before the name,
    // the log line and the service list are compared.
    ASSERT_TRUE(WaitFor([&] { return !events.enabled.empty(); }));
    EXPECT_EQ(events.enabled, std::vector<std::string>{"Bureau"});
    EXPECT_EQ(connection->serverName(), "Bureau");
    EXPECT_TRUE(Logged("Server Published Bureau"));
    // The service is listed under its type without the final dot, although the type built from the
    // identifier ends with one.
    EXPECT_EQ(dnssd->services.count({"_orv._tcp", "Bureau"}), 1u);
    connection->stopAdvertising();
    EXPECT_TRUE(dnssd->services.empty());

    // Without a discovery service: refused, said why, and still listening.
    dnssd->available = false;
    // The second connection reports to the same events object, so the single failure expected
    // below also shows that the first one reported none.
    auto unpublished = CocoaBonjourConnection::initServerWithDelegate(&events);
    EXPECT_FALSE(unpublished->startAdvertisingWithDomain("", "orv", "Bureau"));
    EXPECT_FALSE(unpublished->isAdvertising());
    ASSERT_EQ(events.failures.size(), 1u);
    EXPECT_NE(events.failures[0].description.find("n'est pas annoncé"), std::string::npos);
    EXPECT_TRUE(Logged("Failed publishing server"));
    // Only the announcement failed. The port is still open, and a client that knows it can
    // connect, which the socket below proves.
    ASSERT_NE(unpublished->server(), nullptr);
    QTcpSocket client;
    client.connectToHost("127.0.0.1", unpublished->server()->port());
    EXPECT_TRUE(WaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }));
}

TEST_F(NetworkTest, TwoEndsTalkOverLoopbackAndTheFirstClientAloneIsTaken)
{
    ServerEvents serverEvents;
    ConnectionEvents atServer, atClient;
    auto server = CocoaBonjourConnection::initServerWithDelegate(&serverEvents);
    server->setDelegate(&atServer);
    ASSERT_TRUE(server->startAdvertisingWithDomain("", "orv", "Test"));
    ASSERT_TRUE(WaitFor([&] { return !serverEvents.enabled.empty(); }));
    // The port is read now because server() becomes null once the first client is taken, and it is
    // needed again for the second client.
    const std::uint16_t port = server->server()->port();

    // The type and name repeat what the server advertised; the in-memory discovery has only these
    // to find the port by.
    auto client = CocoaBonjourConnection::initWithService(std::make_shared<CocoaNetService>("", "_orv._tcp.", "Test"));
    client->setDelegate(&atClient);
    Resolver resolver;
    resolver.connection = client.get();
    client->startResolveWithDelegate(&resolver, 5);
    EXPECT_TRUE(client->isResolving());
    // Both ends are waited for together, because each one learns of the connection in its own
    // callback and neither order is promised.
    ASSERT_TRUE(WaitFor([&] { return atServer.opened == 1 && atClient.opened == 1; }));
    EXPECT_FALSE(client->isResolving());
    EXPECT_TRUE(server->isConnected());
    EXPECT_TRUE(client->isConnected());
    EXPECT_TRUE(server->isServer());
    EXPECT_FALSE(client->isServer());
    EXPECT_EQ(server->server(), nullptr) << "no longer listening";

    client->send(BytesOf("hello"));
    ASSERT_TRUE(WaitFor([&] { return atServer.dataAvailable > 0; }));
    EXPECT_EQ(server->receive(), BytesOf("hello"));
    // The first receive emptied the buffer, so a second one gives no bytes instead of the same
    // ones again.
    EXPECT_EQ(server->receive(), ConnectionBytes{});
    EXPECT_TRUE(Logged("Server received Data (5 bytes)"));
    // The log may tell how many bytes passed but never their content, so no recorded line may
    // contain the text that was sent.
    for (const auto& line : log->lines)
        EXPECT_EQ(line.find("hello"), std::string::npos) << line;

    // A second client finds nobody listening.
    QTcpSocket second;
    bool refused = false;
    QObject::connect(&second, &QTcpSocket::errorOccurred, [&] { refused = true; });
    // The saved port is tried again. A refusal, and not merely a silent connection, shows that the
    // listening socket was closed when the first client was taken.
    second.connectToHost("127.0.0.1", port);
    EXPECT_TRUE(WaitFor([&] { return refused; }));
    EXPECT_EQ(atServer.opened, 1);

    // Closing one end reaches the other as an event, so the server's state changes only while the
    // loop turns.
    client->closeStreams();
    ASSERT_TRUE(WaitFor([&] { return atServer.closed == 1; }));
    EXPECT_FALSE(server->isConnected());
    EXPECT_TRUE(Logged("Server Disconnected"));
}

TEST_F(NetworkTest, QueuedBytesWaitForSpace)
{
    auto client = CocoaBonjourConnection::initWithService(nullptr);
    // With no output stream the bytes are kept in the queue, and the log says they could not be
    // sent.
    client->send(BytesOf("abc"));
    EXPECT_EQ(client->outData(), BytesOf("abc"));
    EXPECT_TRUE(Logged("Client cant send Data (null) (3 bytes)"));

    auto stream = std::make_shared<ScriptedStream>();
    stream->takes = 3;
    client->setOutStream(stream);
    // The queue now holds ten bytes and the stream takes three. The oldest go first, so "abc" is
    // written and the seven new ones wait.
    client->send(BytesOf("defghij"));
    EXPECT_EQ(stream->written, BytesOf("abc"));
    EXPECT_EQ(client->outData(), BytesOf("defghij"));

    stream->takes = 100;
    // The space event alone sends the remainder, with no further call to send. Bytes left by a
    // short write depend on it.
    client->streamHandleEvent(*stream, kCocoaStreamHasSpaceAvailable);
    EXPECT_EQ(stream->written, BytesOf("abcdefghij"));
    EXPECT_TRUE(client->outData().empty());
}

TEST_F(NetworkTest, AnEmptyReadIsSilentOnlyAtTheEnd)
{
    auto client = CocoaBonjourConnection::initWithService(nullptr);
    auto stream = std::make_shared<ScriptedStream>();
    client->setInStream(stream);
    // Both reads return 0 and only atEnd differs. At the end a read of nothing is normal and logs
    // nothing; before the end it counts as a failure.
    stream->ended = true;
    client->streamHandleEvent(*stream, kCocoaStreamHasBytesAvailable);
    EXPECT_TRUE(log->lines.empty());
    stream->ended = false;
    client->streamHandleEvent(*stream, kCocoaStreamHasBytesAvailable);
    EXPECT_TRUE(Logged("Client failed reading data from peer"));
}

TEST_F(NetworkTest, WithoutAnAvahiDaemonTheServiceIsNotAdvertised)
{
    if (std::filesystem::exists("/run/avahi-daemon/socket") || std::filesystem::exists("/var/run/avahi-daemon/socket"))
        GTEST_SKIP() << "an Avahi daemon runs here; the tests publish nothing on the network";
    // The returned in-memory discovery is dropped and destroyed here, so dnssd must not be used in
    // this test. TearDown still restores the one saved by SetUp.
    InstallDNSServiceDiscovery(MakeAvahiServiceDiscovery());
    ServerEvents events;
    auto connection = CocoaBonjourConnection::initServerWithDelegate(&events);
    ASSERT_NE(connection->server(), nullptr);
    EXPECT_FALSE(connection->startAdvertisingWithDomain("", "orv", "Test"));
    EXPECT_FALSE(connection->isAdvertising());
    ASSERT_EQ(events.failures.size(), 1u);
    EXPECT_NE(events.failures[0].description.find("n'est pas annoncé"), std::string::npos);
    EXPECT_NE(connection->server(), nullptr);
}

TEST(LocalNetworkAddressTest, OnlyPeersOfTheLocalNetworkAreTaken)
{
    const struct {
        const char* address;
        bool local;
    } cases[] = {
        {"127.0.0.1", true},  {"::1", true},        {"192.168.1.5", true},  {"10.0.0.2", true},
        {"fe80::1", true},    {"172.16.4.1", true}, {"169.254.3.3", true},  {"::ffff:192.168.1.5", true},
        {"fd12::7", true},    {"8.8.8.8", false},   {"2001:db8::1", false}, {"172.32.0.1", false},
        {"not an ip", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsLocalNetworkAddress(c.address, {}), c.local) << c.address;
    EXPECT_TRUE(IsLocalNetworkAddress("203.0.113.7", {{"203.0.113.1", 24}}));
    EXPECT_FALSE(IsLocalNetworkAddress("203.0.114.7", {{"203.0.113.1", 24}}));
}

}  // namespace
