#pragma once

// Whether a host can be reached from this machine: its name resolves and
// the system has a route to one of its addresses. Nothing is sent to it.

#include <memory>
#include <string>

class Reachability {
public:
    virtual ~Reachability() = default;
    // The host is a UTF-8 name or a numeric address, without port.
    virtual bool CanReach(const std::string& host) = 0;
};

bool HostCanBeReached(const std::string& host);

// Puts a checker in place of the system's (null: the system's again);
// returns the one installed before.
std::unique_ptr<Reachability> InstallReachability(std::unique_ptr<Reachability> reachability);
