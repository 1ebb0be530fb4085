#pragma once
// Publishing and resolving services by DNS service discovery. The default
// talks to the Avahi daemon through the network module, loaded on first
// use; without one, nothing can be published or
// resolved and the calls say so. Tests install MemoryServiceDiscovery.
//
// Handlers are called from the main loop, never from inside Publish or
// Resolve, and never after their operation has been destroyed.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

// A publication or a resolution under way; destroying it stops it.
class DNSServiceOperation {
public:
    virtual ~DNSServiceOperation() = default;
};

struct DNSServiceHandlers {
    std::function<void(const std::string& name)> published;  // with the name the service got
    std::function<void(const std::string& host, std::uint16_t port)> resolved;
    std::function<void(const std::string& message)> failed;
};

class DNSServiceDiscovery {
public:
    virtual ~DNSServiceDiscovery() = default;
    // An empty domain is the default one, an empty name the computer's.
    // Null, with the reason in *error, when nothing could be started.
    virtual std::unique_ptr<DNSServiceOperation> Publish(const std::string& domain, const std::string& type,
                                                         const std::string& name, std::uint16_t port,
                                                         DNSServiceHandlers handlers, std::string* error) = 0;
    virtual std::unique_ptr<DNSServiceOperation> Resolve(const std::string& domain, const std::string& type,
                                                         const std::string& name, double timeoutSeconds,
                                                         DNSServiceHandlers handlers, std::string* error) = 0;
};

DNSServiceDiscovery& CurrentDNSServiceDiscovery();
// Null puts the Avahi one back; returns the one installed before.
std::unique_ptr<DNSServiceDiscovery> InstallDNSServiceDiscovery(std::unique_ptr<DNSServiceDiscovery> discovery);

std::unique_ptr<DNSServiceDiscovery> MakeAvahiServiceDiscovery();

// Services kept in memory: a publication succeeds under the name asked
// ("Orvalis" for an empty one) and a resolution finds a service published
// here, on 127.0.0.1. While not available, both fail as without a daemon.
class MemoryServiceDiscovery : public DNSServiceDiscovery {
public:
    bool available = true;

    std::unique_ptr<DNSServiceOperation> Publish(const std::string& domain, const std::string& type,
                                                 const std::string& name, std::uint16_t port,
                                                 DNSServiceHandlers handlers, std::string* error) override;
    std::unique_ptr<DNSServiceOperation> Resolve(const std::string& domain, const std::string& type,
                                                 const std::string& name, double timeoutSeconds,
                                                 DNSServiceHandlers handlers, std::string* error) override;

    // The services published and not withdrawn: (type, name) to port.
    std::map<std::tuple<std::string, std::string>, std::uint16_t> services;
};
