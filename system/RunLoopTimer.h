#pragma once

// Timers of the main run loop: a callback called on the main thread after an
// interval, once or repeatedly, while the run loop turns. A tick that falls
// during a modal run (ModalRun, system/RunLoop.h) waits until it has ended.

#include <cstddef>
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

// Called by ModalRun when the outermost modal run ends: the held ticks are
// posted to the main loop.
void ReleaseHeldTimerTicks();
// How many real timers have a tick waiting for the modal runs to end.
std::size_t HeldTimerTicks();

// Timers that tick only when the test advances their clock. Ticks held by a
// modal run are delivered at the first Advance after it has ended.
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
