#include "system/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <thread>

namespace {

std::size_t WorkersFromEnvironment()
{
    const char* text = std::getenv("ORV_WORKERS");
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (*end != '\0' || errno != 0 || text[0] == '-' || value == 0)
        return 0;
    return static_cast<std::size_t>(std::min<unsigned long long>(value, 1024));
}

}  // namespace

std::size_t WorkerCountFor(std::size_t items)
{
    std::size_t workers = WorkersFromEnvironment();
    if (workers == 0)
        workers = std::max(1u, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min(workers, items));
}

std::vector<std::exception_ptr> RunOnWorkers(std::size_t items, std::size_t workers,
                                             const std::function<void(std::size_t)>& work)
{
    std::vector<std::exception_ptr> failures(items);
    std::atomic<std::size_t> next{0};
    // Each worker takes the next item not taken yet; an item is written by
    // the one worker that took it.
    auto drain = [&]() {
        for (std::size_t item = next.fetch_add(1); item < items; item = next.fetch_add(1)) {
            try {
                work(item);
            } catch (...) {
                failures[item] = std::current_exception();
            }
        }
    };
    workers = std::max<std::size_t>(1, std::min(workers, items));
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    try {
        for (std::size_t n = 1; n < workers; ++n)
            threads.emplace_back(drain);
    } catch (...) {
        // Fewer threads than asked: the ones started and this one do it all.
    }
    drain();
    for (std::thread& thread : threads)
        thread.join();
    return failures;
}
