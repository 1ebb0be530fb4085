#pragma once
// A child process that holds something (a document opened for writing, and
// with it the document's lock) until the test kills it: for tests of what
// another running instance of the program blocks, and of what is left once
// that instance died without releasing anything.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

class HoldingChild {
public:
    // Forks a child that runs `hold` (true when it holds what it should) and
    // then waits, holding it, until killed. Returns once the child said
    // whether it holds.
    explicit HoldingChild(const std::function<bool()>& hold)
    {
        int channel[2];
        if (pipe(channel) != 0)
            return;
        mChild = fork();
        if (mChild == -1) {
            close(channel[0]);
            close(channel[1]);
            return;
        }
        if (mChild == 0) {
            close(channel[0]);
            char held = 0;
            try {
                held = hold() ? 1 : 0;
            } catch (...) {
            }
            [[maybe_unused]] const auto sent = write(channel[1], &held, 1);
            for (;;)
                pause();
        }
        close(channel[1]);
        char held = 0;
        mHolds = read(channel[0], &held, 1) == 1 && held == 1;
        close(channel[0]);
    }
    ~HoldingChild() { Kill(); }
    HoldingChild(const HoldingChild&) = delete;
    HoldingChild& operator=(const HoldingChild&) = delete;

    bool Holds() const { return mHolds; }
    // Kills the child (SIGKILL: nothing of it is released by the child
    // itself) and waits for its end; true when it ended that way.
    bool Kill()
    {
        if (mChild <= 0)
            return false;
        kill(mChild, SIGKILL);
        int status = 0;
        waitpid(mChild, &status, 0);
        mChild = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t mChild = -1;
    bool mHolds = false;
};
