#include "system/Reachability.h"

#include "system/InstalledService.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A datagram socket connected to an address asks the kernel for a route and
// sends nothing: the answer says whether the address can be reached.
bool hasRoute(const addrinfo& address)
{
    const int fd = socket(address.ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool routed = connect(fd, address.ai_addr, address.ai_addrlen) == 0;
    close(fd);
    return routed;
}

class SystemReachability : public Reachability {
public:
    bool CanReach(const std::string& host) override
    {
        if (host.empty())
            return false;
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* found = nullptr;
        // Any port does: connecting a datagram socket only picks a route.
        if (getaddrinfo(host.c_str(), "9", &hints, &found) != 0)
            return false;
        bool reachable = false;
        for (const addrinfo* address = found; address && !reachable; address = address->ai_next)
            reachable = hasRoute(*address);
        freeaddrinfo(found);
        return reachable;
    }
};

InstalledService<Reachability> gReachability([]() -> std::unique_ptr<Reachability> {
    return std::make_unique<SystemReachability>();
});

}  // namespace

bool HostCanBeReached(const std::string& host)
{
    return HostReachability(host) != HostReach::kUnreachable;
}

HostReach HostReachability(const std::string& host)
{
    return gReachability.Get().Reach(host);
}

std::unique_ptr<Reachability> InstallReachability(std::unique_ptr<Reachability> reachability)
{
    return gReachability.Install(std::move(reachability));
}
