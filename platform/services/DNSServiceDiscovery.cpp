/*
 * Chooses which service discovery the program uses and supplies the two that need no daemon.
 * gDiscovery holds the current one and starts from MakeAvahiServiceDiscovery, which asks the
 * network module for the Avahi client and falls back to an object that refuses every call with the
 * reason. The in-memory one keeps its services in a map and reports through OnMainLoop, as callers
 * expect of a real daemon. An operation's alive flag links the two sides: destroying the operation
 * silences reports still in the queue.
 */
#include "platform/services/DNSServiceDiscovery.h"

#include "platform/services/DNSServiceSupport.h"
#include "system/InstalledService.h"
#include "system/Modules.h"
#include "system/NetworkModule.h"

namespace {

InstalledService<DNSServiceDiscovery> gDiscovery(&MakeAvahiServiceDiscovery);

// Stands for the Avahi client when the network module cannot be loaded:
// nothing can be published or resolved, and the calls say why.
class UnreachableServiceDiscovery final : public DNSServiceDiscovery {
public:
    // Keeps the loading error for later, because it arises when the discovery is made but can be
    // reported only when something is published or resolved.
    explicit UnreachableServiceDiscovery(std::string reason) : mReason(std::move(reason)) {}

    // The reason is written without a test, so error must not be null; the handlers are not
    // called.
    std::unique_ptr<DNSServiceOperation> Publish(const std::string&, const std::string&, const std::string&,
                                                 std::uint16_t, DNSServiceHandlers, std::string* error) override
    {
        *error = mReason;
        return nullptr;
    }

    std::unique_ptr<DNSServiceOperation> Resolve(const std::string&, const std::string&, const std::string&, double,
                                                 DNSServiceHandlers, std::string* error) override
    {
        *error = mReason;
        return nullptr;
    }

private:
    std::string mReason;
};

// ---------------------------------------------------------------------------
// In memory

class MemoryOperation : public DNSServiceOperation {
public:
    ~MemoryOperation() override
    {
        // Cleared before withdrawing, so a report already queued finds false when its turn comes
        // and is not delivered.
        alive->store(false);
        if (withdraw)
            withdraw();
    }
    // Shared with the queued calls, which may still be waiting when the operation is gone.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    // Set by Publish alone; a resolution has nothing to take back.
    std::function<void()> withdraw;
};

}  // namespace

DNSServiceDiscovery& CurrentDNSServiceDiscovery()
{
    return gDiscovery.Get();
}

std::unique_ptr<DNSServiceDiscovery> InstallDNSServiceDiscovery(std::unique_ptr<DNSServiceDiscovery> discovery)
{
    return gDiscovery.Install(std::move(discovery));
}

std::unique_ptr<DNSServiceDiscovery> MakeAvahiServiceDiscovery()
{
    std::string error;
    const auto make = reinterpret_cast<decltype(&ORVMakeAvahiServiceDiscovery)>(
        ModuleSymbol(kNetworkModule, kMakeAvahiServiceDiscoveryEntry, &error));
    if (!make)
        return std::make_unique<UnreachableServiceDiscovery>("la découverte de services ne peut démarrer : " + error);
    // The module returns a bare pointer that the caller owns, so it is wrapped at once.
    return std::unique_ptr<DNSServiceDiscovery>(make());
}

// The service is in the map before this returns, so a Resolve made right afterwards finds it even
// though published has not been called yet.
std::unique_ptr<DNSServiceOperation> MemoryServiceDiscovery::Publish(const std::string&, const std::string& type,
                                                                     const std::string& name, std::uint16_t port,
                                                                     DNSServiceHandlers handlers, std::string* error)
{
    if (!available) {
        *error = "aucun service de découverte";
        return nullptr;
    }
    auto operation = std::make_unique<MemoryOperation>();
    // BareType gives "_orv._tcp." and "_orv._tcp" the same key, so either form finds the service.
    // The domain is not part of the key.
    const auto key = std::make_tuple(BareType(type), name.empty() ? std::string("Orvalis") : name);
    services[key] = port;
    // Holds a bare pointer to this object, so the discovery must outlive the operations it hands
    // out.
    operation->withdraw = [this, key] { services.erase(key); };
    // The handlers are copied into the queued call, since the caller's own may be gone by then.
    // Without a QCoreApplication, OnMainLoop drops the report.
    OnMainLoop(operation->alive, [handlers, key] {
        if (handlers.published)
            handlers.published(std::get<1>(key));
    });
    return operation;
}

std::unique_ptr<DNSServiceOperation> MemoryServiceDiscovery::Resolve(const std::string&, const std::string& type,
                                                                     const std::string& name, double,
                                                                     DNSServiceHandlers handlers, std::string* error)
{
    if (!available) {
        *error = "aucun service de découverte";
        return nullptr;
    }
    auto operation = std::make_unique<MemoryOperation>();
    // The answer is settled here and only delivered later: a service published or withdrawn
    // between this call and the report does not change it.
    const auto found = services.find(std::make_tuple(BareType(type), name));
    const bool known = found != services.end();
    const std::uint16_t port = known ? found->second : 0;
    OnMainLoop(operation->alive, [handlers, known, port] {
        if (known && handlers.resolved)
            handlers.resolved("127.0.0.1", port);
        else if (!known && handlers.failed)
            handlers.failed("service inconnu");
    });
    return operation;
}
