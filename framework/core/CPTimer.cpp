#include "framework/core/CPTimer.h"

#include "system/RunLoopTimer.h"

CPTimer::CPTimer() = default;

CPTimer::~CPTimer()
{
    mRunningTimer.reset();
}

void CPTimer::StartTimer(unsigned int seconds, bool repeats)
{
    StopTimer();
    mRunningTimer = RunLoopTimers().Start(seconds, repeats, [this] { Timer(); });
}

void CPTimer::StopTimer()
{
    mRunningTimer.reset();
}
