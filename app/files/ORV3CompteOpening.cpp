#include "app/files/ORV3CompteOpening.h"

#include <exception>
#include <memory>

#include "app/files/ORV3Compte.h"
#include "framework/languages/CPSimpleScript.h"
#include "system/WorkerPool.h"

void ORVOpenComptesTogether(std::size_t count, const std::function<ORV3Compte&(std::size_t)>& make, bool checkFile,
                            bool noGroupUpdate, const std::function<void(std::size_t)>& alsoOnWorker)
{
    // Each slot written by the one worker of its account, read once all
    // are done.
    std::vector<ORV3Compte*> comptes(count, nullptr);
    std::unique_ptr<bool[]> doneThere(new bool[count]());
    const std::vector<std::exception_ptr> failures = RunOnWorkers(count, WorkerCountFor(count), [&](std::size_t n) {
        ORV3Compte& compte = make(n);
        comptes[n] = &compte;
        if (!compte.OpenWithoutUI(checkFile))
            return;
        if (alsoOnWorker)
            alsoOnWorker(n);
        doneThere[n] = true;
    });
    for (std::size_t n = 0; n < count; ++n) {
        if (failures[n])
            std::rethrow_exception(failures[n]);
        comptes[n]->FinishOpening(noGroupUpdate);
        if (alsoOnWorker && !doneThere[n])
            alsoOnWorker(n);
    }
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
    for (const std::unique_ptr<ORV3Compte>& compte : comptes)
        if (compte)
            compte->BroadcastIsBeingClosed();
    const std::vector<std::exception_ptr> failures =
        RunOnWorkers(comptes.size(), WorkerCountFor(comptes.size()), [&comptes](std::size_t n) {
            if (!comptes[n])
                return;
            comptes[n]->CloseFile();
            comptes[n].reset();
        });
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    return true;
}
