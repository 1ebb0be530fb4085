#pragma once
// The entries of the network module (liborvalis_network.so, built from
// platform/network): Qt's network classes, the keyring's client and
// libcurl are mapped with the first request, the first secret or the first
// mail, never at start (system/Modules.h loads the module). The module
// stands on Qt and the system libraries alone, so any program of the
// project can load it.

#include "system/Visibility.h"

class HttpTransport;
class Keyring;
class SmtpTransport;

inline constexpr const char* kNetworkModule = "network";

extern "C" {
// A new transport over the network (owned by the caller).
ORV_EXPORTED HttpTransport* ORVMakeNetworkTransport();
// A new client of the desktop's secret service (owned by the caller).
ORV_EXPORTED Keyring* ORVMakeSecretServiceKeyring();
// A new SMTP client over TLS, libcurl's (owned by the caller).
ORV_EXPORTED SmtpTransport* ORVMakeSmtpTransport();
}

inline constexpr const char* kMakeNetworkTransportEntry = "ORVMakeNetworkTransport";
inline constexpr const char* kMakeSecretServiceKeyringEntry = "ORVMakeSecretServiceKeyring";
inline constexpr const char* kMakeSmtpTransportEntry = "ORVMakeSmtpTransport";
