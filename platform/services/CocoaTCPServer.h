#pragma once
// A TCP server on an IPv4 port the system chooses, published as a service
// of the local network on demand. Each accepted connection is handed over
// as a pair of streams; a connection from outside the local network (not
// loopback, private, link-local, nor on a subnet of this machine) is closed
// at once and the server keeps listening.

#include "platform/services/CocoaNetService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kTCPServerErrorDomain = "TCPServerErrorDomain";
inline constexpr long kTCPServerCouldNotBindToIPv4Address = 1;
inline constexpr long kTCPServerNoSocketsAvailable = 3;

class CocoaTCPServer;

// Every callback is optional.
class CocoaTCPServerDelegate {
public:
    virtual ~CocoaTCPServerDelegate() = default;
    virtual void serverDidEnableBonjour(CocoaTCPServer*, const std::string& /*name*/) {}
    virtual void serverDidNotEnableBonjour(CocoaTCPServer*, const CocoaError&) {}
    virtual void didAcceptConnectionForServer(CocoaTCPServer*, std::shared_ptr<CocoaStream> /*input*/,
                                              std::shared_ptr<CocoaStream> /*output*/)
    {
    }
};

class CocoaTCPServer : public CocoaNetServiceDelegate {
public:
    CocoaTCPServer();
    ~CocoaTCPServer() override;

    // Not owned.
    CocoaTCPServerDelegate* delegate() const { return mDelegate; }
    void setDelegate(CocoaTCPServerDelegate* delegate) { mDelegate = delegate; }
    // In host order; 0 before start.
    std::uint16_t port() const { return mPort; }
    void setPort(std::uint16_t port) { mPort = port; }
    CocoaNetService* netService() const { return mNetService.get(); }

    // `error` may be null.
    bool start(CocoaError* error);
    bool stop();
    bool enableBonjourWithDomain(const std::string& domain, const std::optional<std::string>& protocol,
                                 const std::string& name);
    void disableBonjour();

    void netServiceDidPublish(CocoaNetService& service) override;
    void netServiceDidNotPublish(CocoaNetService& service, const CocoaError& error) override;
    void handleNewConnectionFromAddress(const std::string& address, std::shared_ptr<CocoaStream> input,
                                        std::shared_ptr<CocoaStream> output);

    // "_<identifier>._tcp."; none for an empty identifier.
    static std::optional<std::string> bonjourTypeFromIdentifier(const std::string& identifier);
    std::string description() const;

    // Makes the next starts fail as when no socket can be made or bound.
    enum class SocketFault { None, Create, Bind };
    static void SetSocketFaultForTesting(SocketFault fault);

private:
    struct Listener;
    CocoaTCPServerDelegate* mDelegate = nullptr;
    std::uint16_t mPort = 0;
    std::unique_ptr<Listener> mListener;
    std::unique_ptr<CocoaNetService> mNetService;
};

// Whether a peer at that address (numeric IPv4 or IPv6 text) is on the
// local network: loopback, private, link-local or unique-local, or inside
// one of the subnets given as (address, prefix length).
bool IsLocalNetworkAddress(const std::string& address, const std::vector<std::pair<std::string, int>>& subnets);
// The same with the subnets of this machine's interfaces.
bool IsLocalNetworkAddress(const std::string& address);
