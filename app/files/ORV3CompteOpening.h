#pragma once
// Accounts opened together, as a group opens its members: each account
// built and opened on a worker of a bounded pool, what needs the UI thread
// after it, in the accounts' order.

#include <cstddef>
#include <functional>
#include <vector>

class ORV3Compte;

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
