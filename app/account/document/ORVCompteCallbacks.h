#pragma once
// What the account asks of the objects built over it (the undoable actions,
// the register), which it cannot name: each implements one of these.

#include "app/records/ORVOperation.h"

// Records a split line added by the account on someone's behalf, so that
// the addition can be undone: stores `line` under the operation at
// `position` and gives the line's position.
class ORVCompteSousOpRecorder {
public:
    virtual ~ORVCompteSousOpRecorder() = default;
    virtual void AddSousOperation(unsigned int position, SousOperation& line, unsigned int* linePosition,
                                  bool withOperationInAction) = 0;
};

// The account's open register, as the account reaches it: selects and
// scrolls to the operation stored at `position`; false when it cannot be
// shown.
class ORVCompteOperationView {
public:
    virtual ~ORVCompteOperationView() = default;
    virtual bool ShowOperation(unsigned int position, bool flag) = 0;
    // Shows one of the register's panels; nothing where the view has none.
    virtual void ShowPanel(short panel) {}
};
