#pragma once

// What the totals need of an operation's split lines when the operation
// changes: the lines a reload would count under it, and the operation as
// it counts once they are taken back.

#include <vector>

#include "app/records/ORVOperation.h"

class ORVTotauxCompteInterface;

// The split lines of `op` as the account holds them, none when it has none.
// They are read whole before anything is counted, so that no update runs
// inside the account's walk.
std::vector<SousOperation> ORVReadSplitLines(ORVTotauxCompteInterface& compte, const Operation& op);

// Whether both versions of an operation own the same split lines: the
// account finds them by the operation's number, and a modification leaves
// them as they are.
bool ORVSameSplitLines(const Operation& oldOp, const Operation& newOp);

// The operation as if it had no split lines: what they leave to it is its
// whole amount.
Operation ORVWithoutSplitLines(Operation op);
