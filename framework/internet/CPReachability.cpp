#include "framework/internet/CPReachability.h"

#include "framework/core/CPBridge.h"
#include "system/Reachability.h"

bool CPHostCanBeReached(const unsigned char* host)
{
    return HostCanBeReached(CPPStringToUtf8(host));
}
