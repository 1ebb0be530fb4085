#pragma once
// A bounded pool of worker threads for work made of independent items:
// one worker a core, never more than the items, the count overridable by
// ORV_WORKERS in the environment (1 runs every item on the calling thread,
// in order). Each item's failure is kept for that item; the others run on.
// The worker threads are kept for the next call.

#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

// The workers for `items` items: ORV_WORKERS when it holds a whole number
// from 1 up, else one a core; never more than `items`, never less than 1.
std::size_t WorkerCountFor(std::size_t items);

// Runs `work(0)` ... `work(items - 1)` on `workers` threads (the calling
// thread is one of them) and returns when all are done. What an item
// throws is given back at its index (null for an item that ended well).
// With one worker the items run on the calling thread in order.
std::vector<std::exception_ptr> RunOnWorkers(std::size_t items, std::size_t workers,
                                             const std::function<void(std::size_t)>& work);
