#pragma once
// The register actions that change fields of several lines at once:
// adjusting operations to the sum of their split lines, applying common
// values (from the apply dialog or from a column's pop-up menu) to the
// selected operations and split lines, and moving a dragged split line to
// another operation.

#include <vector>

#include "app/account/actions/ORVCompteListAction.h"

class ORVCompteListAjustTotalAction : public ORVCompteListAction {
public:
    explicit ORVCompteListAjustTotalAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;
};

class ORVCompteListApplyAction : public ORVCompteListAction {
public:
    // Applies the flagged values of `record` to the captured operation and
    // split lines (a split line takes only the fields it has), as one bulk
    // change; true when a line was written.
    bool Apply(const ApplyRecord& record);

protected:
    explicit ORVCompteListApplyAction(ORVCompteRegister& list);
};

class ORVCompteListApplyDialogAction : public ORVCompteListApplyAction {
public:
    explicit ORVCompteListApplyDialogAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;
};

class ORVCompteListApplyRecordAction : public ORVCompteListApplyAction {
public:
    ORVCompteListApplyRecordAction(ORVCompteRegister& list, const ApplyRecord& record);

protected:
    bool RecordAction() override;

private:
    ApplyRecord mRecord;
};

class ORVCompteListMoveSousOpsAction : public ORVCompteListAction {
public:
    // `lines`: the lines dragged (only split lines move); `targetOperation`:
    // the position of the operation they are dropped on.
    ORVCompteListMoveSousOpsAction(ORVCompteRegister& list, const CPArray_T<ListDataItem>& lines,
                                   unsigned int targetOperation);

protected:
    bool RecordAction() override;

private:
    std::vector<ListDataItem> mMoved;
    unsigned int mTarget;
};
