#pragma once
// The register actions that create operations and split lines: new
// operations (the operation entry: operation editor, split-line editor in a
// loop, lock date, transfer and securities follow-ups), new split lines of
// one operation, and copies of the selected operations and split lines.
// Each runs its editors during DoAction only; a redo replays the recorded
// changes without opening them again.

#include "app/account/actions/ORVCompteListAction.h"

class ORVCompteListAddOperationsAction : public ORVCompteListAction {
public:
    // `titres`: the new operations are securities operations;
    // `predefinedOperation` (0 for none) is applied to the first operation
    // only.
    ORVCompteListAddOperationsAction(ORVCompteRegister& list, bool titres, short predefinedOperation);

protected:
    bool RecordAction() override;

private:
    // The follow-up of a securities operation just entered, as stored: its
    // cash counterpart or the update of its security's quotes.
    void FollowTitre(Operation& op);

    bool mTitres;
    short mOpPredefinie;
};

class ORVCompteListAddSsOperationAction : public ORVCompteListAction {
public:
    // `predefinedSousOp` (0 for none) is applied to the first split line
    // only.
    ORVCompteListAddSsOperationAction(ORVCompteRegister& list, short predefinedSousOp);

protected:
    bool RecordAction() override;

private:
    short mSousOpPredefinie;
};

class ORVCompteListDuplicateAction : public ORVCompteListAction {
public:
    explicit ORVCompteListDuplicateAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;

private:
    // False when the user cancelled: the duplication stops there.
    bool DuplicateOperation(unsigned int position, bool* added);
    bool DuplicateSousOperation(unsigned int opPosition, unsigned int linePosition, bool* added);
};
