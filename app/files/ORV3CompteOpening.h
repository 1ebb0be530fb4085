#pragma once
// Accounts opened together, as a group opens its members: each account
// built and opened on a worker of a bounded pool, what needs the UI thread
// after it, in the accounts' order.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class ORV3Compte;

// Accounts opened together, finished one by one: the constructor runs the
// workers' part of every account, Finish the rest of one of them on the
// calling thread, so that each account's failure is the caller's to handle
// while the others go on.
class ORVComptesOpening {
public:
    // On the workers (WorkerCountFor), each account `make(n)` builds (the
    // caller keeps it; null for one not opened here) is opened by its
    // OpenWithoutUI, then `alsoOnWorker(n)` runs for an account that went
    // to the end there. Returns once every worker is done.
    ORVComptesOpening(std::size_t count, const std::function<ORV3Compte*(std::size_t)>& make, bool checkFile,
                      std::function<void(std::size_t)> alsoOnWorker = {});
    ORVComptesOpening(const ORVComptesOpening&) = delete;
    ORVComptesOpening& operator=(const ORVComptesOpening&) = delete;

    // On the calling thread, once for each account, in their order:
    // FinishOpening(noGroupUpdate), then `alsoOnWorker(n)` when it has not
    // run yet. Throws the account's failure, on its worker or here; an
    // account not opened here has nothing done.
    void Finish(std::size_t n, bool noGroupUpdate);

private:
    std::vector<ORV3Compte*> mComptes;
    std::unique_ptr<bool[]> mDoneThere;
    std::vector<std::exception_ptr> mFailures;
    std::function<void(std::size_t)> mAlsoOnWorker;
};

// Opens `count` accounts. On the workers (WorkerCountFor: one a core, at
// most one an account, ORV_WORKERS overriding), each account is built by
// `make(n)` (the caller keeps it; nothing opened yet), opened by its
// OpenWithoutUI, then `alsoOnWorker(n)` runs for an account that went to
// the end there. Once every worker is done, on the calling thread and in
// the accounts' order: FinishOpening(noGroupUpdate), then `alsoOnWorker(n)`
// for an account whose opening needed this thread. The first failure in
// that order is thrown there; the accounts after it stay unfinished (not
// open) and may have made their opening's writes.
void ORVOpenComptesTogether(std::size_t count, const std::function<ORV3Compte&(std::size_t)>& make, bool checkFile,
                            bool noGroupUpdate, const std::function<void(std::size_t)>& alsoOnWorker = {});
// The same for accounts already built.
void ORVOpenComptesTogether(const std::vector<ORV3Compte*>& comptes, bool checkFile, bool noGroupUpdate,
                            const std::function<void(std::size_t)>& alsoOnWorker = {});

// Closes accounts opened together and deletes them: on the calling thread,
// in their order, each one's closing is announced (its views go, the
// container lets it go); then on the workers each one's closing writes
// (CloseFile) and its release. False, closing nothing, while a script
// waits. An account whose closing fails is kept in `comptes` (the others
// are released and their entries emptied) and the first failure in order
// is thrown once every worker is done.
bool ORVCloseComptesTogether(std::vector<std::unique_ptr<ORV3Compte>>& comptes);
