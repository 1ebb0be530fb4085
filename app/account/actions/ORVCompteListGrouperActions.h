#pragma once
// The register actions that restructure operations: grouping several
// operations into one whose split lines they become, splitting one
// operation into a down payment and a balance, and spreading one operation
// over instalments of equal amount.

#include <memory>

#include "app/account/actions/ORVCompteListAction.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPDate.h"

class ORVCompteListGrouperAction : public ORVCompteListAction {
public:
    explicit ORVCompteListGrouperAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;
};

class ORVCompteListAcompteAction : public ORVCompteListAction {
public:
    explicit ORVCompteListAcompteAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;
};

// Keeps its plan so that a redo splits the operation again, the new
// instalments getting new ids. The splits are recorded apart from the
// action's own items, so that a redo can forget those of the splits undone
// and record its own.
class ORVCompteListEchelonnementAction : public ORVCompteListAction {
public:
    explicit ORVCompteListEchelonnementAction(ORVCompteRegister& list);
    ~ORVCompteListEchelonnementAction() override;

    bool UndoAction() override;
    bool RedoAction() override;

protected:
    bool RecordAction() override;

private:
    // Step 4 of the plan on the operation as stored now, into a new record
    // of splits; a failure puts back what it did before going on.
    bool Split();

    unsigned int mOperation = 0;
    Operation mCopy;
    CPDate mFirstDate;
    short mStep = 1;
    TimeUnit mUnit;
    short mCount = 12;
    std::unique_ptr<ORVCompteAction> mSplits;
};
