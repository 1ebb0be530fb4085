/*
 * Reads an operation's split lines out of the account, compares two versions' lines and strips the
 * split amounts from a copy.
 */
#include "app/totals/ORVSplitLines.h"

#include "app/totals/ORVTotauxCompteInterface.h"

std::vector<SousOperation> ORVReadSplitLines(ORVTotauxCompteInterface& compte, const Operation& op)
{
    std::vector<SousOperation> lines;
    if (op.sousOpsNbr <= 0)
        return lines;
    Operation walked = op;  // the walk may not change the caller's operation
    SousOperation line;
    unsigned int position = 0;
    for (bool more = compte.GetFirstSousOperation(walked, &line, &position); more;
         more = compte.GetNextSousOperation(walked, &line, &position))
        lines.push_back(line);
    return lines;
}

bool ORVSameSplitLines(const Operation& oldOp, const Operation& newOp)
{
    // Beyond the number, only having lines or not counts: 3 lines against 2 match, 3 against 0 do
    // not.
    return oldOp.header.dataID == newOp.header.dataID && (oldOp.sousOpsNbr > 0) == (newOp.sousOpsNbr > 0);
}

Operation ORVWithoutSplitLines(Operation op)
{
    op.sousOpsNbr = 0;
    op.montantSousOp = 0;
    op.montantTvaSousOp = 0;
    return op;
}
