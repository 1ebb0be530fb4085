#pragma once
// Accounts opened together, as a group opens its members: each account's
// own work on a worker of a bounded pool, what needs the UI thread after
// it, in the accounts' order.

#include <cstddef>
#include <functional>
#include <vector>

class ORV3Compte;

// Opens `comptes` (made, not opened yet). On the workers (WorkerCountFor:
// one a core, at most one an account, ORV_WORKERS overriding), each
// account's OpenWithoutUI, then `alsoOnWorker(n)` for an account that went
// to the end there. Once every worker is done, on the calling thread and
// in the accounts' order: FinishOpening(noGroupUpdate), then
// `alsoOnWorker(n)` for an account whose opening needed this thread. The
// first failure in that order is thrown there; the accounts after it stay
// unfinished (not open), as an opening one by one would have left them.
void ORVOpenComptesTogether(const std::vector<ORV3Compte*>& comptes, bool checkFile, bool noGroupUpdate,
                            const std::function<void(std::size_t)>& alsoOnWorker = {});
