#pragma once
// A reachability double: one answer for every host, and the hosts asked.
// Installed for a scope; the system's checker comes back at its end.

#include "system/Reachability.h"

#include <memory>
#include <string>
#include <vector>

class FakeReachability : public Reachability {
public:
    FakeReachability(HostReach answer, std::vector<std::string>& asked) : mAnswer(answer), mAsked(asked) {}
    FakeReachability(bool answer, std::vector<std::string>& asked)
        : FakeReachability(answer ? HostReach::kNow : HostReach::kUnreachable, asked)
    {
    }
    bool CanReach(const std::string& host) override { return Reach(host) != HostReach::kUnreachable; }
    HostReach Reach(const std::string& host) override
    {
        mAsked.push_back(host);
        return mAnswer;
    }

    class Scope {
    public:
        explicit Scope(bool answer) { InstallReachability(std::make_unique<FakeReachability>(answer, asked)); }
        explicit Scope(HostReach answer) { InstallReachability(std::make_unique<FakeReachability>(answer, asked)); }
        ~Scope() { InstallReachability(nullptr); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        std::vector<std::string> asked;
    };

private:
    HostReach mAnswer;
    std::vector<std::string>& mAsked;
};
