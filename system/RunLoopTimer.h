#pragma once

// Timers of the main run loop: a callback called on the main thread after an
// interval, once or repeatedly, while the run loop turns.

#include <functional>
#include <memory>

// A running timer; destroying it stops it for good.
class RunLoopTimer {
public:
    virtual ~RunLoopTimer() = default;
};

class RunLoopTimerFactory {
public:
    virtual ~RunLoopTimerFactory() = default;
    virtual std::unique_ptr<RunLoopTimer> Start(unsigned int seconds, bool repeats, std::function<void()> tick) = 0;
};

// QTimer on the main thread, or the factory installed in its place.
RunLoopTimerFactory& RunLoopTimers();

// Puts a factory in place of the real one (null: back to the real one);
// returns the one installed before.
std::unique_ptr<RunLoopTimerFactory> InstallRunLoopTimerFactory(std::unique_ptr<RunLoopTimerFactory> factory);

// Timers that tick only when the test advances their clock.
class ManualRunLoopTimers final : public RunLoopTimerFactory {
public:
    ManualRunLoopTimers();
    ~ManualRunLoopTimers() override;

    std::unique_ptr<RunLoopTimer> Start(unsigned int seconds, bool repeats, std::function<void()> tick) override;

    // Moves the clock on by whole seconds and calls every timer that falls due.
    void Advance(unsigned int seconds);
    // The number of timers started and not yet destroyed or spent.
    int ActiveTimers() const;

    struct State;  // shared with the timers made, which may outlive the factory

private:
    std::shared_ptr<State> mState;
};
