#pragma once
// What the implementations of service discovery share: handing their
// reports to the main loop, and the type as the daemon wants it; and the
// entry of the network module that makes the Avahi one. Included by the
// implementations only (it brings Qt).

#include "platform/services/DNSServiceDiscovery.h"
#include "system/Visibility.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

// Runs the call on the main loop unless `alive` has gone false meanwhile.
inline void OnMainLoop(std::shared_ptr<std::atomic<bool>> alive, std::function<void()> call)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    QMetaObject::invokeMethod(
        application,
        [alive = std::move(alive), call = std::move(call)] {
            if (alive->load())
                call();
        },
        Qt::QueuedConnection);
}

// "_orv._tcp." as the daemon wants it, without the closing dot.
inline std::string BareType(std::string type)
{
    if (!type.empty() && type.back() == '.')
        type.pop_back();
    return type;
}

extern "C" {
// A new client of the Avahi daemon (owned by the caller), from the network
// module (system/NetworkModule.h).
ORV_EXPORTED DNSServiceDiscovery* ORVMakeAvahiServiceDiscovery();
}

inline constexpr const char* kMakeAvahiServiceDiscoveryEntry = "ORVMakeAvahiServiceDiscovery";
