#include "app/files/ORV3CompteOpening.h"

#include <exception>
#include <memory>

#include "app/files/ORV3Compte.h"
#include "system/WorkerPool.h"

void ORVOpenComptesTogether(const std::vector<ORV3Compte*>& comptes, bool checkFile, bool noGroupUpdate,
                            const std::function<void(std::size_t)>& alsoOnWorker)
{
    const std::size_t count = comptes.size();
    // Written by the one worker of each account, read once all are done.
    std::unique_ptr<bool[]> doneThere(new bool[count]());
    const std::vector<std::exception_ptr> failures =
        RunOnWorkers(count, WorkerCountFor(count), [&](std::size_t n) {
            if (!comptes[n]->OpenWithoutUI(checkFile))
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
