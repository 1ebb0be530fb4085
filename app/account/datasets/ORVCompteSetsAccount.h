#pragma once
// What the account's sets ask the account to do for them when a record goes,
// comes or changes: walk and store its operations, keep the mirrors of its
// scheduled transfers in the target accounts, test and clear the references
// to a list entry (ORVListEntryUses), tell its listeners, move its carried-forward amounts,
// locate the files of its transfer targets, and answer the group's display
// settings. The account implements it and hands it out through
// ORVCompteSetsOwner::GetSetsAccount.

#include <functional>

#include "app/account/datasets/ORVListEntryUses.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPGeometry.h"

class CPFileSpec;
class ORVPlacementEmpruntSet;
struct RGBColor;

class ORVCompteSetsAccount : public ORVListEntryUses {
public:

    // Operations. `visit` sees every operation of the account once; the
    // account must not be changed from inside the walk.
    virtual void ForEachOperation(const std::function<void(const Operation&)>& visit) = 0;
    // Stores a changed operation under its ID. False, changing nothing, when
    // the operation is locked; any other failure is thrown.
    virtual bool ModifyOperation(const Operation& operation) = 0;

    // The mirror of a scheduled transfer in its target account ('DEST'
    // `virement`): removed, or created or brought up to date from `before`
    // to `after` (which may receive the mirror's ID in `virementDestID`).
    virtual void DeleteOperationAutomatiqueVirement(const unsigned char* name, short virement, short virementDestID,
                                                    bool flag1, bool flag2) = 0;
    virtual void HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto& before,
                                                    OperationAuto* after, bool flag1, bool flag2) = 0;

    // The loans and placements ('PLEM').
    virtual ORVPlacementEmpruntSet& GetPlacementsEmprunts() = 0;

    // Sends 'CPTE' `code` to the account's listeners.
    virtual void BroadcastCompteMessage(long code) = 0;

    // The carried-forward amounts.
    virtual void GetReportValues(MontantSet* values) = 0;
    virtual void SetReportValues(const MontantSet& values) = 0;

    // The account's own file, and the alias records ('alis') that locate the
    // files of its transfer targets.
    virtual void GetFileSpec(CPFileSpec* out) const = 0;
    virtual bool IsTheSameCompte(const CPFileSpec& spec) const = 0;
    virtual bool AliasIsPresent(short aliasID) = 0;
    // The file alias `aliasID` points to; false when it cannot be resolved.
    virtual bool ResolveAlias(short aliasID, CPFileSpec* out) = 0;
    virtual void UpdateAlias(short aliasID, const CPFileSpec& file) = 0;
    // A new alias record for `file`; false when none could be made.
    virtual bool MakeAlias(const CPFileSpec& file, short* aliasID) = 0;
    virtual void DeleteAlias(short aliasID) = 0;

    // The group's display settings: decimals, digit grouping, the position
    // of list editors, and colour `colorID` of its colour list (false,
    // leaving `color` alone, when the list has no such colour).
    virtual short GetDecimals() const = 0;
    virtual bool GetThousands() const = 0;
    virtual Point GetEnumerationPos() const = 0;
    virtual bool GetColor(short colorID, RGBColor* color) const = 0;
};
