#pragma once
// Steps shared by the actions that gather operations into one operation
// whose split lines are the gathered operations (grouping, grouped
// deposit): the lock tests made before any change, the split lines the
// gathering operation receives, the deletion of the gathered operations
// and their average budget month. Each records its changes through the
// action it is given.

#include <vector>

#include "app/records/ORVOperation.h"

class ORVCompteAction;

// An operation a gathering stores again: where it is and the record as it
// will be stored.
struct ORVOperationChange {
    unsigned int position = 0;
    Operation changed;
};

// Tests the lock rules of every change a gathering will make, before any is
// made, so that a refusal leaves the account untouched: each operation to
// delete (CanDeleteOperation on its stored record, or on its changed record
// when it is also in `toModify`), each operation to modify
// (CanModifyOperation, stored against changed) and the new operation when
// `toAdd` is given (CanAddOperation). The first refusal shows its alert
// and answers false. Throws when an operation cannot be read.
bool ORVCanGroupOperations(ORVCompteAction& action, const std::vector<unsigned int>& toDelete,
                           const std::vector<ORVOperationChange>& toModify, const Operation* toAdd = nullptr);

// Adds to the operation at `groupPosition`, for each operation at
// `positions` in order: first, when its split lines do not cover it (its
// amount or its VAT differs from their totals by more than 0.0001), a
// split line for the rest, with the operation's label (cut to a label's 99
// characters), category, assignment, third party, deal, budget month and
// VAT rate; then one split line for each of its split lines, in the
// account's order, labelled operation label + (437, separatorIndex) +
// split-line label (cut to 99 characters), with the split line's category,
// assignment, third party, deal, budget month, VAT rate, amount and VAT.
// The lines start from the group operation (SousOperation(group)) and are
// recorded as lines of an operation of the action. Throws when an
// operation cannot be read.
void ORVAddGroupSousOperations(ORVCompteAction& action, unsigned int groupPosition,
                               const std::vector<unsigned int>& positions, short separatorIndex);

// Deletes each operation at `positions` with its split lines, the lines
// first and each recorded (the delete action's order), so that undo brings
// the operations back whole. The lock rule is not asked again here: a
// refusal at this point throws, and the action puts back what it did.
void ORVDeleteGroupedOperations(ORVCompteAction& action, const std::vector<unsigned int>& positions);

// The budget months of gathered operations, summed as month numbers (year
// × 12 + month, the year from MonthDateToYear), and their average month.
class ORVBudgetMonthAverage {
public:
    void Add(const Operation& op);
    long GetCount() const { return mCount; }
    // ((sum ÷ count, a whole division) − 1) mod 12 + 1; 1 with no
    // operation.
    CPMonth GetMonth() const;

private:
    long mSum = 0;
    long mCount = 0;
};
