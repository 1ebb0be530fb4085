#pragma once

// Turning the main run loop from inside a handler: the user interface stays
// alive (events, timers, repaints) while the caller waits.

#include "system/Visibility.h"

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

// A modal dialog or menu turning its own loop: whoever runs one keeps a
// ModalRun alive for as long as it runs, and runs may nest. Timer ticks that
// fall meanwhile wait (a repeating timer's missed ticks come as one) and are
// delivered when the main loop turns after the outermost run has ended.
class ORV_EXPORTED ModalRun {
public:
    ModalRun();
    ~ModalRun();
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;
};

// Whether a modal run is going on.
bool InModalRun();

// Stops in the debugger when one is attached to the program; nothing
// otherwise.
void BreakIntoAttachedDebugger();
