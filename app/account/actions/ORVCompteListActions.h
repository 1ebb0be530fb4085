#pragma once
// The maker through which the register makes its undoable actions.

#include "app/account/register/ORVCompteListActionMaker.h"

class ORVCompteListActions : public ORVCompteListActionMaker {
public:
    std::unique_ptr<CPAction> MakeApplyRecordAction(ORVCompteRegister& list, const ApplyRecord& record) override;
};

// The program's one maker.
ORVCompteListActions& ORVGetCompteListActions();
