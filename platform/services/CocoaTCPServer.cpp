/*
 * Listens on an IPv4 socket and turns each connection it accepts into a pair of streams for the
 * delegate. start binds the socket and hooks a QSocketNotifier to it; from then on the main loop
 * drives the work: accept, check that the peer is local, make the streams, tell the delegate.
 * Publishing is a separate step that needs a started server, because the service announces the
 * port start obtained. The second half of the code decides what counts as local, by comparing
 * address prefixes with fixed ranges and with the subnets of this machine's interfaces.
 */
#include "platform/services/CocoaTCPServer.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPSystemInfo.h"

#include <QSocketNotifier>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Shared by all servers of the process, and in force until it is set back to None.
CocoaTCPServer::SocketFault gSocketFault = CocoaTCPServer::SocketFault::None;

// The log takes a Pascal string, so the buffer has room for a length byte and 255 characters.
void Log(const std::string& text)
{
    unsigned char line[256];
    CPUtf8ToPString(text, line);
    CPLog(line);
}

// An address of another family leaves the text empty; IsLocalNetworkAddress cannot parse that, so
// such a peer is refused.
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
    // Owned: closed by the destructor, and -1 while none has been made, so a failed start has
    // nothing to close.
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

// Defined here because Listener is complete only in this file, and the unique_ptr to it needs the
// whole type to delete it.
CocoaTCPServer::CocoaTCPServer() = default;

CocoaTCPServer::~CocoaTCPServer()
{
    stop();
}

void CocoaTCPServer::SetSocketFaultForTesting(SocketFault fault)
{
    gSocketFault = fault;
}

// The listener stays in a local pointer until every step has succeeded, so a failing return closes
// the new socket and leaves mListener as it was. A port given with setPort is not used for
// binding; mPort is overwritten with the one obtained.
bool CocoaTCPServer::start(CocoaError* error)
{
    auto fail = [&](long code, const char* what) {
        if (error)
            *error = CocoaError{kTCPServerErrorDomain, code, what};
        return false;
    };
    auto listener = std::make_unique<Listener>();
    // SOCK_CLOEXEC keeps the socket out of programs this process may launch, which would otherwise
    // hold the port open after stop.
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
    // Bound to port 0, the socket has its real port only now, and getsockname reads it back. It
    // comes in network order: port 49152 is stored as the bytes C0 00, which a little-endian
    // machine reads as 192 until ntohs swaps them.
    socklen_t length = sizeof address;
    if (::getsockname(listener->socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return fail(kTCPServerCouldNotBindToIPv4Address, "le socket ne peut être lié à une adresse IPv4");
    mPort = ntohs(address.sin_port);

    listener->notifier = std::make_unique<QSocketNotifier>(listener->socket, QSocketNotifier::Read);
    const int listening = listener->socket;
    // Runs once for a waiting connection and takes one; if more are waiting, the notifier fires
    // again. The descriptor is captured by value, so the lambda does not go through mListener.
    QObject::connect(listener->notifier.get(), &QSocketNotifier::activated, [this, listening] {
        sockaddr_storage peer{};
        socklen_t peerLength = sizeof peer;
        // A failed accept, for instance when the peer has already gone, is dropped, and the server
        // waits for the next signal.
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
        // From here on the streams own the socket. If they could not be made, the call has closed
        // it already, so the null case needs no close here. The delegate may stop the server
        // during the call below, so nothing that uses this object should be added after it.
        CreateStreamPairWithSocket(accepted, &input, &output);
        if (input && output)
            handleNewConnectionFromAddress(peerAddress, input, output);
    });
    mListener = std::move(listener);
    return true;
}

// Withdraws the service before closing the port, so that it is not announced with nobody
// listening. Connections already handed over are not touched, mPort keeps its last value, and a
// second call finds nothing to do.
bool CocoaTCPServer::stop()
{
    disableBonjour();
    mListener.reset();
    return true;
}

bool CocoaTCPServer::enableBonjourWithDomain(const std::string& domain, const std::optional<std::string>& protocol,
                                             const std::string& name)
{
    // Without a listener there is no port to announce, so start must come first. A missing
    // protocol is what bonjourTypeFromIdentifier gives for an empty identifier.
    if (!protocol || protocol->empty() || !mListener)
        return false;
    mNetService = std::make_unique<CocoaNetService>(domain, *protocol, name, mPort);
    // Set before publish, which may report a failure to the delegate before it returns.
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

// Logged first, so that the failure leaves a trace even when no delegate is set.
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

// The identifier "orv" gives "_orv._tcp.", with the closing dot.
std::optional<std::string> CocoaTCPServer::bonjourTypeFromIdentifier(const std::string& identifier)
{
    if (identifier.empty())
        return std::nullopt;
    return "_" + identifier + "._tcp.";
}

std::string CocoaTCPServer::description() const
{
    // The longest head has 57 characters (8 hex digits, a port of 5 digits), so 64 bytes hold it
    // with its terminator. The pointer is cut to its low 32 bits.
    char head[64];
    std::snprintf(head, sizeof head, "<CocoaTCPServer = 0x%08X | port %d | netService = ",
                  unsigned(reinterpret_cast<std::uintptr_t>(this)), int(mPort));
    return head + CocoaDescription(mNetService.get()) + ">";
}

namespace {

// A numeric address: four bytes for IPv4 (an IPv4-mapped IPv6 address
// counts as its IPv4 one), sixteen for IPv6. A scope ("%eth0") is dropped.
struct NumericAddress {
    // Part of every comparison, as addresses of different families never match.
    bool ipv4 = false;
    // In network order, most significant byte first, which is what lets SamePrefix compare from
    // the front. For IPv4 the last twelve bytes stay zero.
    std::array<unsigned char, 16> bytes{};
};

// Takes a copy because the scope is cut off before parsing. IPv4 is tried first, then IPv6; host
// names and other text give nothing.
std::optional<NumericAddress> ParseNumericAddress(std::string text)
{
    if (const auto scope = text.find('%'); scope != std::string::npos)
        text.erase(scope);
    NumericAddress address;
    in_addr ipv4{};
    if (inet_pton(AF_INET, text.c_str(), &ipv4) == 1) {
        address.ipv4 = true;
        std::memcpy(address.bytes.data(), &ipv4, 4);
        return address;
    }
    in6_addr ipv6{};
    if (inet_pton(AF_INET6, text.c_str(), &ipv6) != 1)
        return std::nullopt;
    // A mapped address holds its IPv4 address in bytes 12 to 15. Unwrapping it lets the IPv4
    // ranges apply to it as well.
    if (IN6_IS_ADDR_V4MAPPED(&ipv6)) {
        address.ipv4 = true;
        std::memcpy(address.bytes.data(), ipv6.s6_addr + 12, 4);
    } else {
        std::memcpy(address.bytes.data(), ipv6.s6_addr, 16);
    }
    return address;
}

// Whether the first `bits` bits of both addresses (of one family) agree.
bool SamePrefix(const NumericAddress& address, const NumericAddress& network, int bits)
{
    if (address.ipv4 != network.ipv4 || bits < 0 || bits > (address.ipv4 ? 32 : 128))
        return false;
    const int whole = bits / 8;
    if (std::memcmp(address.bytes.data(), network.bytes.data(), std::size_t(whole)) != 0)
        return false;
    const int rest = bits % 8;
    const unsigned mask = (0xFFu << (8 - rest)) & 0xFFu;
    // rest is tested first because with 128 bits whole is 16, one past the last byte of the array.
    return rest == 0 || (address.bytes[std::size_t(whole)] & mask) == (network.bytes[std::size_t(whole)] & mask);
}

// For the literals of the range checks below. Text that does not parse would become the all-zero
// IPv6 address, so a new literal must be a valid one.
NumericAddress NumericAddressOf(const char* text)
{
    return ParseNumericAddress(text).value_or(NumericAddress{});
}

// The number of leading one bits of a netmask.
int PrefixLength(const unsigned char* mask, std::size_t size)
{
    int bits = 0;
    for (std::size_t i = 0; i < size; ++i) {
        for (int bit = 7; bit >= 0; --bit) {
            if (!(mask[i] & (1u << bit)))
                return bits;
            ++bits;
        }
    }
    return bits;
}

}  // namespace

// Text that is not a numeric address is never local. The fixed ranges of the address's own family
// are tried first, then the given subnets.
bool IsLocalNetworkAddress(const std::string& text, const std::vector<std::pair<std::string, int>>& subnets)
{
    const std::optional<NumericAddress> address = ParseNumericAddress(text);
    if (!address)
        return false;
    if (address->ipv4) {
        for (const auto& [network, bits] : {std::pair{"127.0.0.0", 8}, std::pair{"10.0.0.0", 8},
                                            std::pair{"172.16.0.0", 12}, std::pair{"192.168.0.0", 16},
                                            std::pair{"169.254.0.0", 16}}) {
            if (SamePrefix(*address, NumericAddressOf(network), bits))
                return true;
        }
    } else {
        // Loopback, link-local fe80::/10 and unique-local fc00::/7.
        if (SamePrefix(*address, NumericAddressOf("::1"), 128) || SamePrefix(*address, NumericAddressOf("fe80::"), 10) ||
            SamePrefix(*address, NumericAddressOf("fc00::"), 7))
            return true;
    }
    // A subnet that cannot be parsed is passed over and does not end the search. Its address may
    // be any host of the subnet, since SamePrefix looks at the leading bits alone.
    for (const auto& [network, prefix] : subnets) {
        const std::optional<NumericAddress> parsed = ParseNumericAddress(network);
        if (parsed && SamePrefix(*address, *parsed, prefix))
            return true;
    }
    return false;
}

// Reads the interfaces anew at each call, so a change of network counts from the next connection
// on. If they cannot be listed, the fixed ranges still apply.
bool IsLocalNetworkAddress(const std::string& address)
{
    std::vector<std::pair<std::string, int>> subnets;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) == 0) {
        for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
            // Some interfaces have no address or no netmask, and both are read below.
            if (!entry->ifa_addr || !entry->ifa_netmask)
                continue;
            char text[INET6_ADDRSTRLEN] = {};
            int prefix = 0;
            if (entry->ifa_addr->sa_family == AF_INET) {
                const auto* ip = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
                const auto* mask = reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask);
                inet_ntop(AF_INET, &ip->sin_addr, text, sizeof text);
                prefix = PrefixLength(reinterpret_cast<const unsigned char*>(&mask->sin_addr), 4);
            } else if (entry->ifa_addr->sa_family == AF_INET6) {
                const auto* ip = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
                const auto* mask = reinterpret_cast<const sockaddr_in6*>(entry->ifa_netmask);
                inet_ntop(AF_INET6, &ip->sin6_addr, text, sizeof text);
                prefix = PrefixLength(mask->sin6_addr.s6_addr, 16);
            }
            // Zero remains for other address families. A netmask of zero is left out too, since a
            // prefix of 0 bits would make every address of that family local.
            if (prefix > 0)
                subnets.emplace_back(text, prefix);
        }
        freeifaddrs(interfaces);
    }
    return IsLocalNetworkAddress(address, subnets);
}
