#pragma once
// A benchmark's measure taken in a child process, so that it starts from
// the same state each time whatever the benchmarks before it left in the
// process (a heap grown and fragmented, caches filled): forked from the
// benchmark's, or a fresh run of the same executable that runs one
// benchmark alone. The figures come back through a pipe; the child leaves
// without running the exit handlers, which print the parent's goals.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/system/KilledChildTestSupport.h"

extern char** environ;

namespace child_process {

constexpr const char* kFigureChannel = "ORV_BENCH_FIGURE_CHANNEL";

template <std::size_t Count>
bool ReadFigures(int from, std::array<double, Count>* figures)
{
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(figures->data());
    while (got < sizeof *figures) {
        const ssize_t n = read(from, bytes + got, sizeof *figures - got);
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    return got == sizeof *figures;
}

}  // namespace child_process

// `measure` run in a child process; false when the child did not hand back
// all its figures or did not end well.
template <std::size_t Count>
bool MeasureInChildProcess(const std::function<std::array<double, Count>()>& measure,
                           std::array<double, Count>* figures)
{
    int ends[2];
    const pid_t child = ForkWithChannel(ends);
    if (child == -1)
        return false;
    if (child == 0) {
        close(ends[0]);
        const std::array<double, Count> measured = measure();
        const bool written = write(ends[1], measured.data(), sizeof measured) == ssize_t(sizeof measured);
        _exit(written ? 0 : 1);
    }
    close(ends[1]);
    const bool handed = child_process::ReadFigures(ends[0], figures);
    close(ends[0]);
    int status = 0;
    const bool reaped = waitpid(child, &status, 0) == child;
    return handed && reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether this process was started by MeasureInFreshProcess, to run the
// benchmark it names alone.
inline bool RunsForAParent()
{
    return std::getenv(child_process::kFigureChannel) != nullptr;
}

// In a process started by MeasureInFreshProcess: the figures handed to the
// parent, and the process ends there.
template <std::size_t Count>
[[noreturn]] void HandFiguresToParent(const std::array<double, Count>& figures)
{
    const char* channel = std::getenv(child_process::kFigureChannel);
    const int to = channel ? std::atoi(channel) : -1;
    const bool written = to >= 0 && write(to, figures.data(), sizeof figures) == ssize_t(sizeof figures);
    _exit(written ? 0 : 1);
}

// This executable run afresh with the benchmark `name` alone (registered
// only where RunsForAParent), which hands its figures back with
// HandFiguresToParent; its own output is dropped.
template <std::size_t Count>
bool MeasureInFreshProcess(const std::string& name, std::array<double, Count>* figures)
{
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    const std::string filter = "--benchmark_filter=^" + name + "(/.*)?$";
    const std::string channel = std::string(child_process::kFigureChannel) + "=" + std::to_string(ends[1]);
    std::vector<char*> environment;
    for (char** each = environ; *each; ++each)
        environment.push_back(*each);
    environment.push_back(const_cast<char*>(channel.c_str()));
    environment.push_back(nullptr);
    char program[] = "/proc/self/exe";
    char* arguments[] = {program, const_cast<char*>(filter.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::fflush(nullptr);
    pid_t child = -1;
    const bool started = posix_spawn(&child, program, &actions, nullptr, arguments, environment.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    const bool handed = started && child_process::ReadFigures(ends[0], figures);
    close(ends[0]);
    int status = 0;
    const bool reaped = started && waitpid(child, &status, 0) == child;
    return handed && reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
