#pragma once
// The base of the register's undoable actions. An action captures the
// register lines selected when it is built (by value: they stay valid
// whatever happens to the register later), changes the account only through
// the recording operations of ORVCompteAction, and after an undo selects
// again those captured lines that are still shown.

#include <cstdint>

#include "app/account/actions/ORVCompteAction.h"
#include "app/records/ORVListItems.h"
#include "framework/core/CPCollections.h"

class ORVCompteRegister;

// Whether a captured line is an operation's own line, with the operation's
// position when it is (split lines, remainders and group titles are not).
inline bool ORVIsOperationLine(const ListDataItem& line, unsigned int* position)
{
    const ListDataType type = line.type;
    if (type != kListOperation)
        return false;
    *position = line.data.op.op;
    return true;
}

class ORVCompteListAction : public ORVCompteAction {
public:
    // Captures the lines at the view's selected positions or, with
    // `inverted`, at the positions not selected.
    ORVCompteListAction(short undoList, short undoIndex, short redoList, short redoIndex, ORVCompteRegister& list,
                        bool inverted);

    // Replays the recorded changes backwards, then selects the captured
    // lines still shown (and only those).
    bool UndoAction() override;

    ORVCompteRegister& GetRegister() const { return *mRegister; }
    const CPArray_T<std::int64_t>& GetSelectedPositions() const { return mPositions; }
    const CPArray_T<ListDataItem>& GetCapturedLines() const { return mLines; }

protected:
    // An action that cleans its captured lines (duplication) works on them
    // here; undo then selects only the lines that remain.
    CPArray_T<ListDataItem>& CapturedLines() { return mLines; }

private:
    ORVCompteRegister* mRegister;  // not owned
    CPArray_T<std::int64_t> mPositions{5};
    CPArray_T<ListDataItem> mLines{5};
};
