/*
 * Splits the opening and closing of many accounts between worker threads and the calling thread.
 * Opening does the workers' part first and waits for it, keeping each account's pointer, outcome
 * and failure at its own index; Finish then reads these slots on the calling thread. Closing goes
 * the other way: announcements first, then file work on the workers.
 */
#include "app/files/ORV3CompteOpening.h"

#include <exception>
#include <memory>
#include <utility>

#include "app/files/ORV3Compte.h"
#include "framework/languages/CPSimpleScript.h"
#include "system/WorkerPool.h"

// The flags are a bool array because workers write neighbouring ones at the same time; the packed
// bits of a vector<bool> would share memory.
ORVComptesOpening::ORVComptesOpening(std::size_t count, const std::function<ORV3Compte*(std::size_t)>& make,
                                     bool checkFile, std::function<void(std::size_t)> alsoOnWorker)
    : mComptes(count, nullptr), mDoneThere(new bool[count]()), mAlsoOnWorker(std::move(alsoOnWorker))
{
    // Each slot written by the one worker of its account, read once all
    // are done.
    mFailures = RunOnWorkers(count, WorkerCountFor(count), [&](std::size_t n) {
        ORV3Compte* compte = make(n);
        mComptes[n] = compte;
        // A false result leaves the done flag unset, which tells Finish to run the extra step
        // itself.
        if (!compte || !compte->OpenWithoutUI(checkFile))
            return;
        if (mAlsoOnWorker)
            mAlsoOnWorker(n);
        mDoneThere[n] = true;
    });
}

void ORVComptesOpening::Finish(std::size_t n, bool noGroupUpdate)
{
    // A failed worker may have left its account half open, so nothing more is done with it.
    if (mFailures[n])
        std::rethrow_exception(mFailures[n]);
    if (!mComptes[n])
        return;
    mComptes[n]->FinishOpening(noGroupUpdate);
    if (mAlsoOnWorker && !mDoneThere[n])
        mAlsoOnWorker(n);
}

void ORVOpenComptesTogether(std::size_t count, const std::function<ORV3Compte&(std::size_t)>& make, bool checkFile,
                            bool noGroupUpdate, const std::function<void(std::size_t)>& alsoOnWorker)
{
    ORVComptesOpening opening(
        count, [&make](std::size_t n) { return &make(n); }, checkFile, alsoOnWorker);
    for (std::size_t n = 0; n < count; ++n)
        opening.Finish(n, noGroupUpdate);
}

void ORVOpenComptesTogether(const std::vector<ORV3Compte*>& comptes, bool checkFile, bool noGroupUpdate,
                            const std::function<void(std::size_t)>& alsoOnWorker)
{
    ORVOpenComptesTogether(
        comptes.size(), [&comptes](std::size_t n) -> ORV3Compte& { return *comptes[n]; }, checkFile, noGroupUpdate,
        alsoOnWorker);
}

bool ORVCloseComptesTogether(std::vector<std::unique_ptr<ORV3Compte>>& comptes)
{
    if (CPScriptIsWaiting())
        return false;
    // Every announcement is made before any worker starts, while all the accounts still exist.
    for (const std::unique_ptr<ORV3Compte>& compte : comptes)
        if (compte)
            compte->BroadcastIsBeingClosed();
    const std::vector<std::exception_ptr> failures =
        RunOnWorkers(comptes.size(), WorkerCountFor(comptes.size()), [&comptes](std::size_t n) {
            if (!comptes[n])
                return;
            // If CloseFile throws, the reset is skipped and the account stays in its entry.
            comptes[n]->CloseFile();
            comptes[n].reset();
        });
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    return true;
}
