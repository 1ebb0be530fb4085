#pragma once
// A piece of work run in a child process that is killed (SIGKILL) once it
// has said how far it got: for tests of what survives a process that dies
// without unwinding (files written, locks left behind). The child runs
// `work`, sends its result through a pipe and waits to be killed; it never
// returns into the caller.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

struct KilledChild {
    bool ran = false;     // the child was made and sent its result
    int reported = 0;     // what `work` answered
    bool killed = false;  // it ended by SIGKILL
};

inline KilledChild RunInChildThenKill(const std::function<int()>& work)
{
    KilledChild result;
    int channel[2];
    if (pipe(channel) != 0)
        return result;
    const pid_t child = fork();
    if (child == -1) {
        close(channel[0]);
        close(channel[1]);
        return result;
    }
    if (child == 0) {
        close(channel[0]);
        int reported = -1;
        try {
            reported = work();
        } catch (...) {
        }
        [[maybe_unused]] const auto sent = write(channel[1], &reported, sizeof reported);
        for (;;)
            pause();
    }
    close(channel[1]);
    const auto got = read(channel[0], &result.reported, sizeof result.reported);
    close(channel[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    result.ran = got == static_cast<ssize_t>(sizeof result.reported);
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return result;
}
