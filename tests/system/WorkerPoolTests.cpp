/*
 * Checks how many workers WorkerCountFor chooses, and how RunOnWorkers shares items among threads,
 * hands back exceptions and reuses its threads. ORV_WORKERS is changed through a scoped object, so
 * every row of the count table leaves the environment as it found it. Item bodies that may run at
 * the same time record what they did in atomics or under a mutex, and the checks read those
 * records once RunOnWorkers has returned.
 */
#include "system/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// Sets ORV_WORKERS for one test and puts back what was there.
class WorkersVariable {
public:
    explicit WorkersVariable(const char* value)
    {
        // The old value is copied before setenv or unsetenv runs, because the pointer getenv
        // returns may not survive a change of the environment.
        if (const char* old = std::getenv("ORV_WORKERS"))
            mOld = old;
        if (value)
            setenv("ORV_WORKERS", value, 1);
        else
            unsetenv("ORV_WORKERS");
    }
    ~WorkersVariable()
    {
        if (mOld)
            setenv("ORV_WORKERS", mOld->c_str(), 1);
        else
            unsetenv("ORV_WORKERS");
    }

private:
    // Empty when the variable was unset, which differs from set to an empty string: only the first
    // case makes the destructor unset it.
    std::optional<std::string> mOld;
};

}  // namespace

TEST(WorkerPool, TheCountIsOneACoreBoundedByTheItemsAndTheEnvironmentOverridesIt)
{
    // hardware_concurrency may return 0 when the number is unknown, so the floor of 1 is needed
    // here too.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const struct {
        const char* variable;
        std::size_t items;
        // The item count caps the override as well: 8 workers for 2 items gives 2. No items still
        // gives 1, never 0.
        std::size_t expected;
    } cases[] = {
        {nullptr, 1000, cores},
        {nullptr, 1, 1},
        {nullptr, 0, 1},
        {"1", 10, 1},
        {"3", 10, 3},
        {"8", 2, 2},
        {"64", 100, 64},
        // Not a whole number from 1: one a core.
        {"0", 1000, cores},
        {"-2", 1000, cores},
        {"two", 1000, cores},
        {"4x", 1000, cores},
        {"", 1000, cores},
    };
    for (const auto& c : cases) {
        WorkersVariable variable(c.variable);
        EXPECT_EQ(WorkerCountFor(c.items), c.expected) << (c.variable ? c.variable : "(unset)") << " " << c.items;
    }
}

TEST(WorkerPool, EveryItemRunsOnceWhateverTheWorkersAndFailuresStayWithTheirItem)
{
    for (const std::size_t workers : {1u, 2u, 8u, 20u}) {
        // Atomics can be neither copied nor moved, so the vector gets its final size at once.
        std::vector<std::atomic<int>> runs(37);
        std::mutex lock;
        std::set<std::thread::id> threads;
        const auto failures = RunOnWorkers(runs.size(), workers, [&](std::size_t item) {
            ++runs[item];
            {
                std::lock_guard<std::mutex> hold(lock);
                threads.insert(std::this_thread::get_id());
            }
            // Items 3, 8, 13, 18, 23, 28 and 33 throw, after their run was counted, so a failed
            // item must still show exactly one run.
            if (item % 5 == 3)
                throw std::runtime_error("item " + std::to_string(item));
        });
        ASSERT_EQ(failures.size(), runs.size());
        for (std::size_t item = 0; item < runs.size(); ++item) {
            EXPECT_EQ(runs[item].load(), 1) << item;
            if (item % 5 != 3) {
                EXPECT_FALSE(failures[item]) << item;
                continue;
            }
            ASSERT_TRUE(failures[item]) << item;
            try {
                std::rethrow_exception(failures[item]);
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "item " + std::to_string(item));
            }
        }
        // An upper bound only, since a quick thread may take several items before another one gets
        // any.
        EXPECT_LE(threads.size(), workers);
        if (workers == 1) {
            EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
        }
    }
}

TEST(WorkerPool, OneWorkerRunsTheItemsInOrderOnTheCallingThread)
{
    std::vector<std::size_t> order;
    RunOnWorkers(6, 1, [&](std::size_t item) { order.push_back(item); });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(RunOnWorkers(0, 4, [](std::size_t) { FAIL(); }).empty());
}

namespace {

// The system's numbers of the process's threads there are now.
std::set<std::string> ThreadsOfProcess()
{
    // Linux lists one entry per thread here, named by the number gettid returns, so the two can be
    // compared as text.
    std::set<std::string> threads;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        threads.insert(entry.path().filename().string());
    return threads;
}

}  // namespace

TEST(WorkerPool, TheWorkersAreKeptForTheNextCallAndACallFromAnItemStillEnds)
{
    // This call gets the workers started. The snapshot after it also holds the calling thread,
    // which may run items itself in the second call.
    RunOnWorkers(8, 4, [](std::size_t) {});
    const std::set<std::string> kept = ThreadsOfProcess();
    std::mutex lock;
    std::set<std::string> ran;
    RunOnWorkers(40, 4, [&](std::size_t) {
        const std::string self = std::to_string(gettid());
        std::lock_guard<std::mutex> hold(lock);
        ran.insert(self);
    });
    for (const std::string& thread : ran)
        EXPECT_TRUE(kept.count(thread)) << "thread " << thread << " was started for the second call";

    // Every item makes a call of its own while the others hold the kept
    // workers: each call's own thread drains what no worker takes.
    std::vector<std::atomic<int>> inner(6 * 5);
    const auto failures = RunOnWorkers(6, 6, [&](std::size_t outer) {
        // Each pair has its own slot: outer 5 with item 4 gives 29, the last of the 30.
        const auto nested = RunOnWorkers(5, 6, [&](std::size_t item) { ++inner[outer * 5 + item]; });
        for (const std::exception_ptr& failure : nested)
            if (failure)
                std::rethrow_exception(failure);
    });
    for (const std::exception_ptr& failure : failures)
        EXPECT_FALSE(failure);
    for (std::size_t n = 0; n < inner.size(); ++n)
        EXPECT_EQ(inner[n].load(), 1) << n;
}
