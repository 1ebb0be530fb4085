// The scheduled and predefined operations with their split-line lists,
// loans and transfer mirrors.

#include <vector>

#include "app/account/datasets/ORVCompteListSets.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/application/ORVResourceSets.h"

namespace {

using IDList = CPArray_T<short>;

// A copy of a length-prefixed name that a callee may change.
struct NameCopy {
    explicit NameCopy(const unsigned char* name) { CPStrCopy(name, text); }
    unsigned char text[256];
};

}  // namespace

// 'AUTO'

void ORVCompteOpAutosSet::SetResourceName(short id, unsigned char* name)
{
    OperationAuto record;
    GetResource(id, &record);
    // The loans live with the account: without it a linked loan could not
    // follow, so nothing is renamed.
    ORVPlacementEmpruntSet* emprunts =
        record.placementEmpruntID != 0 ? &ORVCompteSetsAccountOf(GetCompte()).GetPlacementsEmprunts() : nullptr;
    CPResourceSet::SetResourceName(id, name);
    RenameSplitLines(record, name);
    if (emprunts && emprunts->ResourceExists(record.placementEmpruntID))
        emprunts->SetResourceName(record.placementEmpruntID, name);
}

void ORVCompteOpAutosSet::DuplicateResource(short source, short newID, unsigned char* name, const OperationAuto* record,
                                            short* position)
{
    OperationAuto copy = *record;
    ORVPlacementEmpruntSet* emprunts =
        copy.placementEmpruntID != 0 ? &ORVCompteSetsAccountOf(GetCompte()).GetPlacementsEmprunts() : nullptr;
    // The copy has no mirror of its own yet: sharing the source's would let
    // either one remove the other's.
    copy.virementDestID = 0;
    ORVCompteSet_T::DuplicateResource(source, newID, name, &copy, position);
    CopySplitLines(copy, newID, name);
    if (emprunts && emprunts->ResourceExists(copy.placementEmpruntID)) {
        NameCopy loanName(name);
        short loanID = 0;
        short loanPosition = 0;
        if (!emprunts->DuplicateResource(copy.placementEmpruntID, loanName.text, false, &loanID, &loanPosition))
            loanID = 0;
        copy.placementEmpruntID = loanID;
    } else {
        copy.placementEmpruntID = 0;
    }
    ORVCompteSet_T::SetResource(newID, copy);
}

bool ORVCompteOpAutosSet::DuplicateResource(short source, unsigned char* name, bool edit, short* newID, short* position)
{
    OperationAuto record;
    IDList sousOps;
    if (!ReadCopySource(source, name, &record, sousOps))
        return false;
    const OperationAuto sourceCopy = record;
    bool hasEmprunt = false;
    PlacementEmprunt emprunt;
    ORVPlacementEmpruntSet* emprunts = nullptr;
    if (record.placementEmpruntID != 0) {
        emprunts = &ORVCompteSetsAccountOf(GetCompte()).GetPlacementsEmprunts();
        if (emprunts->ResourceExists(record.placementEmpruntID)) {
            emprunts->GetResource(record.placementEmpruntID, &emprunt);
            hasEmprunt = true;
        }
    }
    record.virementDestID = 0;
    if (edit && !ORVCompteOpAutomatiqueDialog(&GetCompte(), name, &record, sousOps, &hasEmprunt, &emprunt))
        return false;
    // A loan or a transfer needs the account: ask for it before anything is
    // written.
    if ((hasEmprunt || record.virement != 0) && !emprunts)
        emprunts = &ORVCompteSetsAccountOf(GetCompte()).GetPlacementsEmprunts();

    const short id = SaveCopySplitLines(record, name, sousOps);
    if (hasEmprunt) {
        const short loanID = emprunts->GetUniqueID();
        emprunts->WriteResource(loanID, name, emprunt);
        record.placementEmpruntID = loanID;
    } else {
        // A loan the account no longer holds is not carried to the copy.
        record.placementEmpruntID = 0;
    }
    if (record.virement != 0)
        ORVCompteSetsAccountOf(GetCompte()).HandleOperationAutomatiqueVirement(name, sourceCopy, &record, true, true);
    AddResource(id, name, record, position);
    *newID = id;
    return true;
}

void ORVCompteOpAutosSet::RemoveResource(short id, short position)
{
    ORVCompteSetsAccount& account = ORVCompteSetsAccountOf(GetCompte());
    OperationAuto record;
    GetResource(id, &record);
    unsigned char name[256];
    GetResourceName(id, name);

    // The generated operations lose their reference before the record goes,
    // so that no dangling ID is left for a later operation to take over. The
    // walk only collects: the account is changed after it.
    std::vector<Operation> generated;
    account.ForEachOperation([&](const Operation& operation) {
        if (operation.automatique == id)
            generated.push_back(operation);
    });
    for (Operation& operation : generated) {
        operation.automatique = 0;
        account.ModifyOperation(operation);  // false: locked, it keeps its reference
    }

    CPResourceSet::RemoveResource(id, position);
    RemoveSplitLines(record);
    ORVPlacementEmpruntSet& emprunts = account.GetPlacementsEmprunts();
    if (record.placementEmpruntID != 0 && emprunts.ResourceExists(record.placementEmpruntID))
        emprunts.RemoveResource(record.placementEmpruntID);
    if (record.virement != 0 && record.virementDestID != 0)
        account.DeleteOperationAutomatiqueVirement(name, record.virement, record.virementDestID, true, true);
}

bool ORVCompteOpAutosSet::EditResource(unsigned char* name, OperationAuto* record)
{
    const OperationAuto before = *record;
    IDList sousOps;
    if (record->sousOpsID != 0)
        mSousOps->LoadArray(record->sousOpsID, sousOps);
    ORVCompteSetsAccount* account = GetCompte().GetSetsAccount();
    bool hasEmprunt = false;
    PlacementEmprunt emprunt;
    if (record->placementEmpruntID != 0) {
        ORVPlacementEmpruntSet& emprunts = ORVCompteSetsAccountOf(GetCompte()).GetPlacementsEmprunts();
        if (emprunts.ResourceExists(record->placementEmpruntID)) {
            emprunts.GetResource(record->placementEmpruntID, &emprunt);
            hasEmprunt = true;
        }
    }
    OperationAuto edited = *record;
    if (!ORVCompteOpAutomatiqueDialog(&GetCompte(), name, &edited, sousOps, &hasEmprunt, &emprunt))
        return false;
    // What follows needs the account when a loan or a transfer is involved;
    // ask for it before anything is written.
    if (hasEmprunt || edited.virement != 0 || before.virement != 0)
        account = &ORVCompteSetsAccountOf(GetCompte());

    if (edited.sousOpsID != 0)
        mSousOps->SaveArray(edited.sousOpsID, name, sousOps);
    if (hasEmprunt) {
        ORVPlacementEmpruntSet& emprunts = account->GetPlacementsEmprunts();
        if (edited.placementEmpruntID == 0)
            edited.placementEmpruntID = emprunts.GetUniqueID();
        emprunts.WriteResource(edited.placementEmpruntID, name, emprunt);
    }
    if (edited.virement == 0 || edited.virement != before.virement)
        edited.virementDestID = 0;
    if (before.virement != 0 && edited.virement != before.virement && before.virementDestID != 0)
        account->DeleteOperationAutomatiqueVirement(name, before.virement, before.virementDestID, true, true);
    if (edited.virement != 0)
        account->HandleOperationAutomatiqueVirement(name, before, &edited, true, true);
    *record = edited;
    return true;
}

// 'PDEF'

void ORVCompteOpPredsSet::SetResourceName(short id, unsigned char* name)
{
    OpPredefinie record;
    GetResource(id, &record);
    CPResourceSet::SetResourceName(id, name);
    RenameSplitLines(record, name);
}

void ORVCompteOpPredsSet::DuplicateResource(short source, short newID, unsigned char* name, const OpPredefinie* record,
                                            short* position)
{
    OpPredefinie copy = *record;
    ORVCompteSet_T::DuplicateResource(source, newID, name, &copy, position);
    CopySplitLines(copy, newID, name);
    ORVCompteSet_T::SetResource(newID, copy);
}

bool ORVCompteOpPredsSet::DuplicateResource(short source, unsigned char* name, bool edit, short* newID, short* position)
{
    OpPredefinie record;
    IDList sousOps;
    if (!ReadCopySource(source, name, &record, sousOps))
        return false;
    if (edit && !ORVCompteOpPredefinieDialog(&GetCompte(), name, &record, sousOps))
        return false;
    const short id = SaveCopySplitLines(record, name, sousOps);
    AddResource(id, name, record, position);
    *newID = id;
    return true;
}

void ORVCompteOpPredsSet::RemoveResource(short id, short position)
{
    OpPredefinie record;
    GetResource(id, &record);
    CPResourceSet::RemoveResource(id, position);
    // The 'SPDF' lines it names may be in other lists: they stay.
    RemoveSplitLines(record);
}

bool ORVCompteOpPredsSet::EditResource(unsigned char* name, OpPredefinie* record)
{
    IDList sousOps;
    mSousOps->LoadArray(record->sousOpsID, sousOps);
    OpPredefinie edited = *record;
    if (!ORVCompteOpPredefinieDialog(&GetCompte(), name, &edited, sousOps))
        return false;
    if (edited.sousOpsID != 0)
        mSousOps->SaveArray(edited.sousOpsID, name, sousOps);
    *record = edited;
    return true;
}
