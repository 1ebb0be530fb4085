// Service discovery through the Avahi daemon, part of the network module.

#include "platform/services/DNSServiceSupport.h"

#include <QTimer>

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/address.h>
#include <avahi-common/error.h>
#include <avahi-common/thread-watch.h>

#include <net/if.h>

namespace {

// Avahi: the client runs in a thread of its own; what it reports is handed
// to the main loop.

class AvahiOperation : public DNSServiceOperation {
public:
    // Takes the caller's handlers only. Connect must succeed before a group or resolver can be
    // made on the client, and Start comes last.
    AvahiOperation(DNSServiceHandlers handlers) : handlers(std::move(handlers)) {}

    // The order matters: silence the main loop's side, stop the thread, free the client, then free
    // the poll that the client's watches are built on.
    ~AvahiOperation() override
    {
        // Lowered before anything is freed, because the timeout set in Resolve tests this flag
        // before it touches the object.
        alive->store(false);
        // Once the stop returns, no Avahi callback is running or can start, so the client can go
        // without a lock. The pointer is null when Connect failed early.
        if (poll)
            avahi_threaded_poll_stop(poll);
        if (client)
            avahi_client_free(client);  // frees its groups and resolvers too
        if (poll)
            avahi_threaded_poll_free(poll);
    }

    // Makes the poll and the client but leaves the thread idle, so that the caller can add its
    // group or resolver without taking the poll's lock. A half-made operation is left to the
    // destructor, which tests each pointer.
    bool Connect(std::string* error)
    {
        poll = avahi_threaded_poll_new();
        if (!poll) {
            *error = "la découverte de services ne peut démarrer";
            return false;
        }
        int code = 0;
        // Without the no-fail flag, the call gives null when the daemon is not running, and the
        // reason lands in code.
        client = avahi_client_new(avahi_threaded_poll_get(poll), AvahiClientFlags(0), nullptr, nullptr, &code);
        if (!client) {
            *error = std::string("aucun service de découverte (Avahi) : ") + avahi_strerror(code);
            return false;
        }
        return true;
    }

    // From here on the callbacks run in Avahi's thread: whatever they read, such as name, must be
    // set before this call.
    bool Start(std::string* error)
    {
        if (avahi_threaded_poll_start(poll) < 0) {
            *error = "la découverte de services ne peut démarrer";
            return false;
        }
        return true;
    }

    // Called from Avahi's thread. The text is captured by value, as the handler runs later, on the
    // main loop.
    void Published(std::string name)
    {
        OnMainLoop(alive, [this, name] {
            if (handlers.published)
                handlers.published(name);
        });
    }

    void Failed(std::string message)
    {
        OnMainLoop(alive, [this, message] {
            if (handlers.failed)
                handlers.failed(message);
        });
    }

    // The host may carry an interface suffix, added by ResolverCallback.
    void Resolved(std::string host, std::uint16_t port)
    {
        OnMainLoop(alive, [this, host, port] {
            if (handlers.resolved)
                handlers.resolved(host, port);
        });
    }

    DNSServiceHandlers handlers;
    // Shared, not a plain member, so that a task still waiting can test it after the operation
    // itself has been destroyed.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    AvahiThreadedPoll* poll = nullptr;
    AvahiClient* client = nullptr;
    // The name as published. Publish writes it before the thread starts; GroupCallback then only
    // reads it.
    std::string name;
};

// Avahi calls this at each change of the group's state. The states of a registration still under
// way are passed over, and a collision ends in a failure: no other name is tried.
void GroupCallback(AvahiEntryGroup* group, AvahiEntryGroupState state, void* context)
{
    auto* operation = static_cast<AvahiOperation*>(context);
    if (state == AVAHI_ENTRY_GROUP_ESTABLISHED)
        operation->Published(operation->name);
    else if (state == AVAHI_ENTRY_GROUP_COLLISION)
        operation->Failed("le nom « " + operation->name + " » est déjà pris sur le réseau");
    else if (state == AVAHI_ENTRY_GROUP_FAILURE)
        operation->Failed(avahi_strerror(avahi_client_errno(avahi_entry_group_get_client(group))));
}

// Can be called several times for one resolver, for instance once per interface or protocol that
// answers, and each find is passed on. The resolver is not freed here; it stays until the client
// goes.
void ResolverCallback(AvahiServiceResolver* resolver, AvahiIfIndex interface, AvahiProtocol, AvahiResolverEvent event,
                      const char*, const char*, const char*, const char*, const AvahiAddress* address, uint16_t port,
                      AvahiStringList*, AvahiLookupResultFlags, void* context)
{
    auto* operation = static_cast<AvahiOperation*>(context);
    if (event != AVAHI_RESOLVER_FOUND || !address) {
        operation->Failed(avahi_strerror(avahi_client_errno(avahi_service_resolver_get_client(resolver))));
        return;
    }
    char text[AVAHI_ADDRESS_STR_MAX] = {};
    avahi_address_snprint(text, sizeof text, address);
    std::string host = text;
    // An address starting with "fe80:" seen on eth0 gets "%eth0" added. If the interface has no
    // name any more, the address is passed on bare.
    char interfaceName[IF_NAMESIZE] = {};
    // A link-local address means nothing without its interface.
    if (address->proto == AVAHI_PROTO_INET6 && host.rfind("fe80:", 0) == 0 &&
        if_indextoname(unsigned(interface), interfaceName))
        host += std::string("%") + interfaceName;
    operation->Resolved(host, port);
}

class AvahiServiceDiscovery : public DNSServiceDiscovery {
public:
    std::unique_ptr<DNSServiceOperation> Publish(const std::string& domain, const std::string& type,
                                                 const std::string& name, std::uint16_t port,
                                                 DNSServiceHandlers handlers, std::string* error) override
    {
        auto operation = std::make_unique<AvahiOperation>(std::move(handlers));
        if (!operation->Connect(error))
            return nullptr;
        // An empty name stands for the host name the daemon gives. It is set before the group is
        // made, since the callback reads it.
        operation->name = name.empty() ? avahi_client_get_host_name(operation->client) : name;
        AvahiEntryGroup* group = avahi_entry_group_new(operation->client, &GroupCallback, operation.get());
        // The tests stop at the first failure, so a null group is never used. A null domain means
        // the default one, a null host this machine, and the last null ends the empty list of TXT
        // records. Nothing is announced before the commit.
        if (!group ||
            avahi_entry_group_add_service(group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
                                          operation->name.c_str(), BareType(type).c_str(),
                                          domain.empty() ? nullptr : domain.c_str(), nullptr, port, nullptr) < 0 ||
            avahi_entry_group_commit(group) < 0) {
            *error = avahi_strerror(avahi_client_errno(operation->client));
            // Leaving here destroys the operation, which frees the client and the group with it.
            return nullptr;
        }
        if (!operation->Start(error))
            return nullptr;
        // The announcement lasts as long as this object: destroying it frees the client and so
        // withdraws the service.
        return operation;
    }

    std::unique_ptr<DNSServiceOperation> Resolve(const std::string& domain, const std::string& type,
                                                 const std::string& name, double timeoutSeconds,
                                                 DNSServiceHandlers handlers, std::string* error) override
    {
        auto operation = std::make_unique<AvahiOperation>(std::move(handlers));
        if (!operation->Connect(error))
            return nullptr;
        // The resolver's pointer is only tested, not kept, because the client owns it.
        if (!avahi_service_resolver_new(operation->client, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, name.c_str(),
                                        BareType(type).c_str(), domain.empty() ? nullptr : domain.c_str(),
                                        AVAHI_PROTO_UNSPEC, AvahiLookupFlags(0), &ResolverCallback, operation.get())) {
            *error = avahi_strerror(avahi_client_errno(operation->client));
            return nullptr;
        }
        if (!operation->Start(error))
            return nullptr;
        // A delay of zero or less means no limit. The delay is turned into milliseconds: 2.5
        // seconds become 2500.
        if (timeoutSeconds > 0 && QCoreApplication::instance()) {
            auto alive = operation->alive;
            // The timer does not own the operation. This pointer is used only after alive was
            // found true, which the destructor prevents once the object goes.
            AvahiOperation* raw = operation.get();
            QTimer::singleShot(int(timeoutSeconds * 1000), QCoreApplication::instance(), [alive, raw] {
                if (alive->load() && raw->handlers.failed) {
                    alive->store(false);  // nothing more once timed out
                    raw->handlers.failed("le service n'a pas répondu à temps");
                }
            });
        }
        return operation;
    }
};

}  // namespace

// C linkage keeps the symbol's name unmangled. Nothing here holds on to the object, so its release
// falls to the caller.
extern "C" DNSServiceDiscovery* ORVMakeAvahiServiceDiscovery()
{
    return new AvahiServiceDiscovery;
}
