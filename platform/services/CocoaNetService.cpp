/*
 * Publishes or resolves one network service by running an operation of the installed DNS service
 * discovery and passing its outcome to the delegate. Both kinds of operation share mOperation, so
 * starting one replaces the other. A resolve fills in the host and port from which getInputStream
 * opens its streams, so that call has to wait for the resolved event.
 */
#include "platform/services/CocoaNetService.h"

#include "platform/services/DNSServiceDiscovery.h"

#include <cstdio>

CocoaNetService::CocoaNetService(std::string domain, std::string type, std::string name, std::uint16_t port)
    : mDomain(std::move(domain)), mType(std::move(type)), mName(std::move(name)), mPort(port)
{
}

// Defined here because the header only forward-declares DNSServiceOperation, which the unique_ptr
// needs complete to delete.
CocoaNetService::~CocoaNetService() = default;

bool CocoaNetService::publish()
{
    DNSServiceHandlers handlers;
    handlers.published = [this](const std::string& name) {
        // Stored before the delegate is told, so that name() already gives the published name in
        // the callback.
        mName = name;
        if (mDelegate)
            mDelegate->netServiceDidPublish(*this);
    };
    handlers.failed = [this](const std::string& message) {
        if (mDelegate)
            mDelegate->netServiceDidNotPublish(*this,
                                               CocoaError{kCocoaNetServicesErrorDomain, kCocoaNetServicesUnknownError,
                                                          "le service n'est pas annoncé : " + message});
    };
    std::string error;
    mOperation = CurrentDNSServiceDiscovery().Publish(mDomain, mType, mName, mPort, handlers, &error);
    if (!mOperation && mDelegate)
        mDelegate->netServiceDidNotPublish(*this,
                                           CocoaError{kCocoaNetServicesErrorDomain, kCocoaNetServicesUnknownError,
                                                      "le service n'est pas annoncé : " + error});
    return mOperation != nullptr;
}

void CocoaNetService::resolveWithTimeout(double seconds)
{
    DNSServiceHandlers handlers;
    handlers.resolved = [this](const std::string& host, std::uint16_t port) {
        mHost = host;
        mPort = port;
        if (mDelegate)
            mDelegate->netServiceDidResolveAddress(*this);
    };
    // Each failure carries the not-found code; the message alone tells them apart.
    handlers.failed = [this](const std::string& message) {
        if (mDelegate)
            mDelegate->netServiceDidNotResolve(
                *this, CocoaError{kCocoaNetServicesErrorDomain, kCocoaNetServicesNotFoundError, message});
    };
    std::string error;
    mOperation = CurrentDNSServiceDiscovery().Resolve(mDomain, mType, mName, seconds, handlers, &error);
    if (!mOperation && mDelegate)
        mDelegate->netServiceDidNotResolve(
            *this, CocoaError{kCocoaNetServicesErrorDomain, kCocoaNetServicesNotFoundError, error});
}

void CocoaNetService::stop()
{
    // Keeps mHost and mPort, so a resolved service can still give streams after this.
    mOperation.reset();
}

bool CocoaNetService::getInputStream(std::shared_ptr<CocoaStream>* input, std::shared_ptr<CocoaStream>* output)
{
    // A port given to the constructor is not enough: mHost stays empty until a resolve succeeds.
    if (mHost.empty() || mPort == 0)
        return false;
    CreateStreamPairToHost(mHost, mPort, input, output);
    return *input && *output;
}

std::string CocoaNetService::description() const
{
    char address[32];
    // Shows the low 32 bits of the address: 0x00007F8A12345678 prints as 0x12345678.
    std::snprintf(address, sizeof address, "0x%08X", unsigned(reinterpret_cast<std::uintptr_t>(this)));
    return "<CocoaNetService " + std::string(address) + "> " + mDomain + " " + mType + " " + mName + " " +
           std::to_string(mPort);
}

std::string CocoaDescription(const CocoaNetService* service)
{
    return service ? service->description() : "(null)";
}
