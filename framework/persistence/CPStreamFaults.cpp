/*
 * Keeps one process-wide plan that counts writes and picks the one that fails. BeforeWrite tells
 * the caller how many bytes may go through and whether to fail afterwards; length changes run
 * through the same count.
 */
#include "framework/persistence/CPStreamFaults.h"

namespace {

struct FaultPlan {
    bool armed = false;
    int target = 0;
    CPStreamFault fault = CPStreamFault::Stop;
    std::filesystem::path file;
    int writes = 0;
    int crashedAt = 0;
};

FaultPlan& Plan()
{
    static FaultPlan plan;
    return plan;
}

bool Counts(const FaultPlan& plan, const std::filesystem::path& file)
{
    return plan.armed && (plan.file.empty() || plan.file.lexically_normal() == file.lexically_normal());
}

}  // namespace

void CPStreamFaults::Arm(int write, CPStreamFault fault, const std::filesystem::path& file)
{
    Plan() = FaultPlan{true, write, fault, file, 0, 0};
}

void CPStreamFaults::Disarm()
{
    Plan() = FaultPlan{};
}

int CPStreamFaults::Writes()
{
    return Plan().writes;
}

bool CPStreamFaults::Crashed()
{
    return Plan().crashedAt != 0;
}

std::size_t CPStreamFaults::BeforeWrite(const std::filesystem::path& file, std::size_t count, bool* crash)
{
    *crash = false;
    FaultPlan& plan = Plan();
    if (!Counts(plan, file))
        return count;
    // Tested before the count goes up, so Writes() stays at the number of the write that failed.
    if (plan.crashedAt != 0)
        Crash();
    ++plan.writes;
    // The count is at least 1 here, so a target of 0 never matches.
    if (plan.writes != plan.target)
        return count;
    plan.crashedAt = plan.writes;
    *crash = true;
    // A torn write of 7 bytes lets 3 through.
    return plan.fault == CPStreamFault::Tear ? count / 2 : 0;
}

void CPStreamFaults::BeforeLengthChange(const std::filesystem::path& file)
{
    bool crash = false;
    BeforeWrite(file, 0, &crash);
    if (crash)
        Crash();
}

void CPStreamFaults::Crash()
{
    throw CPSimulatedCrash{Plan().crashedAt};
}
