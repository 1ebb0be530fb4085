#pragma once
// An object whose Timer() is called on the main run loop after an interval
// of whole seconds, once or repeatedly. Ticks wait while a modal dialog runs.

#include <memory>

class RunLoopTimer;

class CPTimer {
public:
    CPTimer();
    // Stops the timer when it runs: no tick reaches a destroyed timer.
    virtual ~CPTimer();
    CPTimer(const CPTimer&) = delete;
    CPTimer& operator=(const CPTimer&) = delete;

    // Stops a running timer first, so there is never more than one.
    virtual void StartTimer(unsigned int seconds, bool repeats);
    virtual void StopTimer();
    // What the subclass does at each tick.
    virtual void Timer() = 0;

private:
    // From StartTimer until StopTimer; a one-shot timer stays here after it fired.
    std::unique_ptr<RunLoopTimer> mRunningTimer;
};
