#pragma once
// SIGTERM, which a logout, a shutdown or `kill` sends, asks the program to
// end: while an object of this class lives, the signal no longer ends the
// process at once but is handed to the event loop, which calls `asked` (once
// for each turn of the loop that finds signals come), so that the program
// ends through its own road, its documents saved. The handler only writes a
// byte into a pipe; the event loop reads it. The disposition the signal had
// comes back as the object goes.

#include <functional>
#include <memory>

class QtTerminationSignal {
public:
    explicit QtTerminationSignal(std::function<void()> asked);
    ~QtTerminationSignal();
    QtTerminationSignal(const QtTerminationSignal&) = delete;
    QtTerminationSignal& operator=(const QtTerminationSignal&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};
