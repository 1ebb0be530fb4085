#include "framework/internet/CPReachability.h"

#include "framework/core/CPBridge.h"
#include "system/Reachability.h"

namespace {

// Whose reachability stands for the Internet's: a public host that is
// always up, asked for a route only (nothing is sent to it).
constexpr const char* kProbeHost = "www.wikipedia.org";

}  // namespace

bool CPHostCanBeReached(const unsigned char* host)
{
    return HostCanBeReached(CPPStringToUtf8(host));
}

bool CPGetInternetConnectionStatus(CPInternetConnectionStatus* status)
{
    // The system tells no on-demand link apart: a host is reachable or not.
    *status = HostCanBeReached(kProbeHost) ? kCPInternetReachable : kCPInternetUnreachable;
    return true;
}

bool CPIsConnectedToInternet()
{
    CPInternetConnectionStatus status = kCPInternetUnreachable;
    return CPGetInternetConnectionStatus(&status) && status == kCPInternetReachable;
}
