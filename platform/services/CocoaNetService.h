#pragma once
// A service of the local network, published or to be resolved through the
// installed DNS service discovery, with the events of the platform's net
// services sent to its delegate from the main loop.

#include "platform/services/CocoaStream.h"

#include <cstdint>
#include <memory>
#include <string>

// An error of the platform's kind: its domain, code and what went wrong.
struct CocoaError {
    std::string domain;
    long code = 0;
    std::string description;
};

inline constexpr const char* kCocoaNetServicesErrorDomain = "NSNetServicesErrorDomain";
inline constexpr long kCocoaNetServicesUnknownError = -72000;
inline constexpr long kCocoaNetServicesNotFoundError = -72002;
inline constexpr long kCocoaNetServicesTimeoutError = -72007;

class CocoaNetService;

// Every callback is optional.
class CocoaNetServiceDelegate {
public:
    virtual ~CocoaNetServiceDelegate() = default;
    virtual void netServiceDidPublish(CocoaNetService&) {}
    virtual void netServiceDidNotPublish(CocoaNetService&, const CocoaError&) {}
    virtual void netServiceDidResolveAddress(CocoaNetService&) {}
    virtual void netServiceDidNotResolve(CocoaNetService&, const CocoaError&) {}
};

class DNSServiceOperation;

class CocoaNetService {
public:
    // A service to publish on that port, or (port 0) to resolve.
    CocoaNetService(std::string domain, std::string type, std::string name, std::uint16_t port = 0);
    ~CocoaNetService();

    const std::string& domain() const { return mDomain; }
    const std::string& type() const { return mType; }
    const std::string& name() const { return mName; }
    std::uint16_t port() const { return mPort; }
    const std::string& hostName() const { return mHost; }

    // Not owned.
    void setDelegate(CocoaNetServiceDelegate* delegate) { mDelegate = delegate; }
    CocoaNetServiceDelegate* delegate() const { return mDelegate; }

    // False when nothing can be published: the delegate has heard why.
    bool publish();
    void resolveWithTimeout(double seconds);
    void stop();
    // The streams of a connection to the resolved host; false before.
    bool getInputStream(std::shared_ptr<CocoaStream>* input, std::shared_ptr<CocoaStream>* output);

    std::string description() const;

private:
    std::string mDomain, mType, mName, mHost;
    std::uint16_t mPort;
    CocoaNetServiceDelegate* mDelegate = nullptr;
    std::unique_ptr<DNSServiceOperation> mOperation;
};

// "(null)" for none, as the platform prints a missing object.
std::string CocoaDescription(const CocoaNetService* service);
