#pragma once
// The entries of the network module (liborvalis_network.so, built from
// platform/network): Qt's network classes and the keyring's client are
// mapped with the first request or the first secret, never at start
// (system/Modules.h loads the module). The module stands on Qt and the
// system libraries alone, so any program of the project can load it.

class HttpTransport;
class Keyring;

inline constexpr const char* kNetworkModule = "network";

extern "C" {
// A new transport over the network (owned by the caller).
HttpTransport* ORVMakeNetworkTransport();
// A new client of the desktop's secret service (owned by the caller).
Keyring* ORVMakeSecretServiceKeyring();
}

inline constexpr const char* kMakeNetworkTransportEntry = "ORVMakeNetworkTransport";
inline constexpr const char* kMakeSecretServiceKeyringEntry = "ORVMakeSecretServiceKeyring";
