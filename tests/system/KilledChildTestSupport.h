#pragma once
// A piece of work run in a child process that is killed (SIGKILL) once it
// has said how far it got: for tests of what survives a process that dies
// without unwinding (files written, locks left behind). The child runs
// `work`, sends its result through a pipe and waits to be killed; it never
// returns into the caller.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>

struct KilledChild {
    bool ran = false;     // the child was made and sent its result
    int reported = 0;     // what `work` answered
    bool killed = false;  // it ended by SIGKILL
};

// A child process and a pipe from it (channel[1]) to the parent
// (channel[0]); -1, with nothing left open, when either cannot be made.
inline pid_t ForkWithChannel(int channel[2])
{
    if (pipe(channel) != 0)
        return -1;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == -1) {
        close(channel[0]);
        close(channel[1]);
    }
    return child;
}

inline KilledChild RunInChildThenKill(const std::function<int()>& work)
{
    KilledChild result;
    int channel[2];
    const pid_t child = ForkWithChannel(channel);
    if (child == -1)
        return result;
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

// A child that runs `work` and is killed (SIGKILL) `after` its start,
// wherever it stands. `work` tells the parent how far it got by calling the
// reporter it is given with a number; the child ends (status 3) when `work`
// returns.
struct InterruptedChild {
    bool made = false;
    bool killed = false;            // it ended by the SIGKILL
    unsigned int lastReported = 0;  // the last number received, or `before`
};

using ChildReporter = std::function<void(unsigned int)>;

inline InterruptedChild RunInChildKilledAfter(std::chrono::microseconds after, unsigned int before,
                                              const std::function<void(const ChildReporter&)>& work)
{
    InterruptedChild result;
    result.lastReported = before;
    int channel[2];
    const pid_t child = ForkWithChannel(channel);
    if (child == -1)
        return result;
    if (child == 0) {
        close(channel[0]);
        const int out = channel[1];
        try {
            work([out](unsigned int number) {
                if (write(out, &number, sizeof number) != static_cast<ssize_t>(sizeof number))
                    _exit(4);
            });
        } catch (...) {
        }
        _exit(3);
    }
    close(channel[1]);
    result.made = true;
    // Reads what the child reports until `deadline`.
    auto readUntil = [&](std::chrono::steady_clock::time_point deadline) {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd wait{channel[0], POLLIN, 0};
            if (poll(&wait, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0) <= 0)
                return;
            unsigned int number = 0;
            if (read(channel[0], &number, sizeof number) != static_cast<ssize_t>(sizeof number))
                return;
            result.lastReported = number;
        }
    };
    readUntil(std::chrono::steady_clock::now() + after);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    readUntil(std::chrono::steady_clock::now());  // what it wrote before it died
    close(channel[0]);
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return result;
}
