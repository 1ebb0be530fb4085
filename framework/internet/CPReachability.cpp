#include "framework/internet/CPReachability.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPPreferences.h"
#include "system/Reachability.h"

#include <string>

namespace {

std::string ProbeHost()
{
    unsigned char key[256];
    unsigned char fallback[256];
    unsigned char host[256];
    CPPreferences preferences(CPUtf8ToPString("", key));
    preferences.ReadPreference(CPUtf8ToPString(kCPInternetProbeHostKey, key),
                               CPUtf8ToPString(kCPDefaultInternetProbeHost, fallback),
                               host);
    // An emptied preference does not make the machine look offline.
    return host[0] == 0 ? kCPDefaultInternetProbeHost : CPPStringToUtf8(host);
}

}  // namespace

bool CPHostCanBeReached(const unsigned char* host)
{
    return HostCanBeReached(CPPStringToUtf8(host));
}

bool CPGetInternetConnectionStatus(CPInternetConnectionStatus* status)
{
    switch (HostReachability(ProbeHost())) {
    case HostReach::kUnreachable:
        *status = kCPInternetUnreachable;
        break;
    case HostReach::kOnceConnected:
        *status = kCPInternetNeedsConnection;
        break;
    case HostReach::kNow:
        *status = kCPInternetReachable;
        break;
    }
    return true;
}

bool CPIsConnectedToInternet()
{
    CPInternetConnectionStatus status = kCPInternetUnreachable;
    return CPGetInternetConnectionStatus(&status) && status == kCPInternetReachable;
}
