#pragma once

// Turning the main run loop from inside a handler: the user interface stays
// alive (events, timers, repaints) while the caller waits.

#include <memory>

class MainRunLoop {
public:
    virtual ~MainRunLoop() = default;
    // Returns once that many milliseconds have passed.
    virtual void RunFor(unsigned long milliseconds) = 0;
};

// Runs the main loop for the time given; without an application object
// there is no loop to run and it simply waits.
void RunMainLoopFor(unsigned long milliseconds);

// Puts a run loop in place of the real one (null: the real one again);
// returns the one installed before.
std::unique_ptr<MainRunLoop> InstallMainRunLoop(std::unique_ptr<MainRunLoop> loop);

// Stops in the debugger when one is attached to the program; nothing
// otherwise.
void BreakIntoAttachedDebugger();
