#include "platform/services/CocoaTCPServer.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPSystemInfo.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

CocoaTCPServer::SocketFault gSocketFault = CocoaTCPServer::SocketFault::None;

void Log(const std::string& text)
{
    unsigned char line[256];
    CPUtf8ToPString(text, line);
    CPLog(line);
}

std::string PeerAddressText(const sockaddr_storage& address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

}  // namespace

// The listening socket and the notifier that tells of a waiting connection.
struct CocoaTCPServer::Listener {
    int socket = -1;
    std::unique_ptr<QSocketNotifier> notifier;

    ~Listener()
    {
        // The server may go from inside the notifier's own signal (the
        // first connection is taken and listening stops): the notifier is
        // deleted once that signal is over.
        if (notifier) {
            notifier->setEnabled(false);
            notifier.release()->deleteLater();
        }
        if (socket >= 0)
            ::close(socket);
    }
};

CocoaTCPServer::CocoaTCPServer() = default;

CocoaTCPServer::~CocoaTCPServer()
{
    stop();
}

void CocoaTCPServer::SetSocketFaultForTesting(SocketFault fault)
{
    gSocketFault = fault;
}

bool CocoaTCPServer::start(CocoaError* error)
{
    auto fail = [&](long code, const char* what) {
        if (error)
            *error = CocoaError{kTCPServerErrorDomain, code, what};
        return false;
    };
    auto listener = std::make_unique<Listener>();
    listener->socket =
        gSocketFault == SocketFault::Create ? -1 : ::socket(PF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (listener->socket < 0)
        return fail(kTCPServerNoSocketsAvailable, "aucun socket disponible");
    const int yes = 1;
    ::setsockopt(listener->socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0;  // the system chooses
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (gSocketFault == SocketFault::Bind ||
        ::bind(listener->socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener->socket, SOMAXCONN) != 0)
        return fail(kTCPServerCouldNotBindToIPv4Address, "le socket ne peut être lié à une adresse IPv4");
    socklen_t length = sizeof address;
    if (::getsockname(listener->socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return fail(kTCPServerCouldNotBindToIPv4Address, "le socket ne peut être lié à une adresse IPv4");
    mPort = ntohs(address.sin_port);

    listener->notifier = std::make_unique<QSocketNotifier>(listener->socket, QSocketNotifier::Read);
    const int listening = listener->socket;
    QObject::connect(listener->notifier.get(), &QSocketNotifier::activated, [this, listening] {
        sockaddr_storage peer{};
        socklen_t peerLength = sizeof peer;
        const int accepted = ::accept4(listening, reinterpret_cast<sockaddr*>(&peer), &peerLength, SOCK_CLOEXEC);
        if (accepted < 0)
            return;
        const std::string peerAddress = PeerAddressText(peer);
        if (!IsLocalNetworkAddress(peerAddress)) {
            Log("Connection refused from " + peerAddress + ": not on the local network");
            ::close(accepted);
            return;
        }
        std::shared_ptr<CocoaStream> input, output;
        CreateStreamPairWithSocket(accepted, &input, &output);
        if (input && output)
            handleNewConnectionFromAddress(peerAddress, input, output);
    });
    mListener = std::move(listener);
    return true;
}

bool CocoaTCPServer::stop()
{
    disableBonjour();
    mListener.reset();
    return true;
}

bool CocoaTCPServer::enableBonjourWithDomain(const std::string& domain, const std::optional<std::string>& protocol,
                                             const std::string& name)
{
    if (!protocol || protocol->empty() || !mListener)
        return false;
    mNetService = std::make_unique<CocoaNetService>(domain, *protocol, name, mPort);
    mNetService->setDelegate(this);
    // Without a discovery service the delegate has heard why by now.
    if (!mNetService->publish()) {
        mNetService.reset();
        return false;
    }
    return true;
}

void CocoaTCPServer::disableBonjour()
{
    if (mNetService) {
        mNetService->stop();
        mNetService.reset();
    }
}

void CocoaTCPServer::netServiceDidPublish(CocoaNetService& service)
{
    if (mDelegate)
        mDelegate->serverDidEnableBonjour(this, service.name());
}

void CocoaTCPServer::netServiceDidNotPublish(CocoaNetService&, const CocoaError& error)
{
    Log("Failed publishing server: " + error.domain + " " + std::to_string(error.code) + " " + error.description);
    if (mDelegate)
        mDelegate->serverDidNotEnableBonjour(this, error);
}

void CocoaTCPServer::handleNewConnectionFromAddress(const std::string&, std::shared_ptr<CocoaStream> input,
                                                    std::shared_ptr<CocoaStream> output)
{
    if (mDelegate)
        mDelegate->didAcceptConnectionForServer(this, std::move(input), std::move(output));
}

std::optional<std::string> CocoaTCPServer::bonjourTypeFromIdentifier(const std::string& identifier)
{
    if (identifier.empty())
        return std::nullopt;
    return "_" + identifier + "._tcp.";
}

std::string CocoaTCPServer::description() const
{
    char head[64];
    std::snprintf(head, sizeof head, "<CocoaTCPServer = 0x%08X | port %d | netService = ",
                  unsigned(reinterpret_cast<std::uintptr_t>(this)), int(mPort));
    return head + CocoaDescription(mNetService.get()) + ">";
}

bool IsLocalNetworkAddress(const std::string& text, const std::vector<std::pair<std::string, int>>& subnets)
{
    QHostAddress address;
    if (!address.setAddress(QString::fromStdString(text)))
        return false;
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);  // also of a mapped ::ffff:a.b.c.d
    if (isIPv4) {
        auto in = [&](quint32 network, int bits) { return (ipv4 >> (32 - bits)) == (network >> (32 - bits)); };
        if (in(0x7F000000, 8) || in(0x0A000000, 8) || in(0xAC100000, 12) || in(0xC0A80000, 16) || in(0xA9FE0000, 16))
            return true;
        address = QHostAddress(ipv4);
    } else {
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        if (address.isLoopback() || (bytes[0] == 0xFE && (bytes[1] & 0xC0) == 0x80) || (bytes[0] & 0xFE) == 0xFC)
            return true;
    }
    for (const auto& [network, prefix] : subnets) {
        if (address.isInSubnet(QHostAddress(QString::fromStdString(network)), prefix))
            return true;
    }
    return false;
}

bool IsLocalNetworkAddress(const std::string& address)
{
    std::vector<std::pair<std::string, int>> subnets;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.prefixLength() > 0)
                subnets.emplace_back(entry.ip().toString().toStdString(), entry.prefixLength());
        }
    }
    return IsLocalNetworkAddress(address, subnets);
}
