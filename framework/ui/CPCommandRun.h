#pragma once
// A command of the user's runs from its start to its return; what asks the
// program to end meanwhile (a logout, the close box, "Quitter" reached
// through the events the command lets through) must not close the documents
// under it. Such a request waits until the outermost command has returned
// and is then answered from the main loop.

#include <functional>

// Kept alive while a command runs; runs nest.
class CPCommandRun {
public:
    CPCommandRun();
    ~CPCommandRun();
    CPCommandRun(const CPCommandRun&) = delete;
    CPCommandRun& operator=(const CPCommandRun&) = delete;
};

// Whether a command is running.
bool CPCommandRunning();

// Runs `then` at once when no command runs; else once the outermost command
// has returned, from the main loop (each request once, in the order given).
void CPAfterCommands(std::function<void()> then);
