#include "system/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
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

namespace {

// One call's items, drained by the calling thread and the kept workers it
// was given; its fields past `next` are the pool's, under its lock.
struct Job {
    std::size_t items = 0;
    const std::function<void(std::size_t)>* work = nullptr;
    std::vector<std::exception_ptr>* failures = nullptr;
    std::atomic<std::size_t> next{0};
    std::size_t wanted = 0;   // kept workers it may still take
    std::size_t running = 0;  // kept workers draining it
};

// Each thread takes the next item not taken yet; an item is written by
// the one thread that took it.
void Drain(Job& job)
{
    for (std::size_t item = job.next.fetch_add(1); item < job.items; item = job.next.fetch_add(1)) {
        try {
            (*job.work)(item);
        } catch (...) {
            (*job.failures)[item] = std::current_exception();
        }
    }
}

// Worker threads kept from one call to the next, so that accounts opened
// together and closed together later do not each time pay for starting
// threads, making their stacks and giving them back at their end. A call
// never waits for a worker to become free: its own thread drains its items
// too, so that a call made from an item (every kept worker busy) still
// ends.
class KeptWorkers {
public:
    void Run(Job& job, std::size_t helpers)
    {
        {
            std::lock_guard<std::mutex> hold(mLock);
            job.wanted = helpers;
            mJobs.push_back(&job);
            // Threads of the pool busy with other calls do not count.
            for (std::size_t free = mThreads - mBusy; free < helpers; ++free) {
                try {
                    std::thread(&KeptWorkers::Serve, this).detach();
                } catch (...) {
                    break;  // fewer threads than asked: the ones there and this one do it all
                }
                ++mThreads;
            }
        }
        mWake.notify_all();
        Drain(job);
        std::unique_lock<std::mutex> hold(mLock);
        // No worker takes it any more; those on it finish their items.
        if (job.wanted != 0)
            mJobs.erase(std::find(mJobs.begin(), mJobs.end(), &job));
        job.wanted = 0;
        mDone.wait(hold, [&job] { return job.running == 0; });
    }

private:
    void Serve()
    {
        std::unique_lock<std::mutex> hold(mLock);
        for (;;) {
            mWake.wait(hold, [this] { return !mJobs.empty(); });
            Job* job = mJobs.front();
            ++job->running;
            ++mBusy;
            if (--job->wanted == 0)
                mJobs.pop_front();
            hold.unlock();
            Drain(*job);
            hold.lock();
            --mBusy;
            if (--job->running == 0)
                mDone.notify_all();
        }
    }

    std::mutex mLock;
    std::condition_variable mWake;  // a job wants workers
    std::condition_variable mDone;  // a job's last worker left it
    std::deque<Job*> mJobs;         // the jobs still taking workers, oldest first
    std::size_t mThreads = 0;
    std::size_t mBusy = 0;
};

// Never destroyed: its threads wait on it until the process ends.
KeptWorkers& Pool()
{
    static KeptWorkers* const pool = new KeptWorkers;
    return *pool;
}

}  // namespace

std::vector<std::exception_ptr> RunOnWorkers(std::size_t items, std::size_t workers,
                                             const std::function<void(std::size_t)>& work)
{
    std::vector<std::exception_ptr> failures(items);
    Job job;
    job.items = items;
    job.work = &work;
    job.failures = &failures;
    workers = std::max<std::size_t>(1, std::min(workers, items));
    if (workers == 1)
        Drain(job);
    else
        Pool().Run(job, workers - 1);
    return failures;
}
