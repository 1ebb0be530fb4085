#pragma once
// The register's undoable actions live on the floor above the register; the
// register makes them through this maker, which the program installs.

#include <memory>

#include "app/records/ORVListItems.h"

class CPAction;
class ORVCompteRegister;

class ORVCompteListActionMaker {
public:
    virtual ~ORVCompteListActionMaker() = default;

    // Applies the values of `record` whose flags are set to the selected
    // lines of `list`.
    virtual std::unique_ptr<CPAction> MakeApplyRecordAction(ORVCompteRegister& list, const ApplyRecord& record) = 0;
};

// The installed maker (not owned), or null.
void ORVSetCompteListActionMaker(ORVCompteListActionMaker* maker);
ORVCompteListActionMaker* ORVGetCompteListActionMaker();
