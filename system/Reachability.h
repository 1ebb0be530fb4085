#pragma once

// Whether a host can be reached from this machine: its name resolves and
// the system has a route to one of its addresses. Nothing is sent to it.

#include <memory>
#include <string>

// How a host can be reached: not at all, only once a link is brought up
// (a dial-up or on-demand connection), or now.
enum class HostReach { kUnreachable, kOnceConnected, kNow };

class Reachability {
public:
    virtual ~Reachability() = default;
    // The host is a UTF-8 name or a numeric address, without port.
    virtual bool CanReach(const std::string& host) = 0;
    // The system tells no on-demand link apart: a host it can reach is
    // reachable now.
    virtual HostReach Reach(const std::string& host) { return CanReach(host) ? HostReach::kNow : HostReach::kUnreachable; }
};

// Reachable now or once connected.
bool HostCanBeReached(const std::string& host);
HostReach HostReachability(const std::string& host);

// Puts a checker in place of the system's (null: the system's again);
// returns the one installed before.
std::unique_ptr<Reachability> InstallReachability(std::unique_ptr<Reachability> reachability);
