// The account's side of its reference lists, which the reference lists
// (ORVReferenceLists) work out over the store: storing the operations and
// split lines a change rewrites, under the lock rule, and the merge of
// transfer targets that lead to the same account file.

#include <map>
#include <optional>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVReferenceLists.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// "Problème de lecture du compte !": a record the walk has just met cannot
// be read again.
constexpr short kCompteReadError = 12;

}  // namespace

// Changes go through the account: every operation to store is checked
// against the lock rule before anything is written, then the operation is
// stored before its split lines.
void ORVCompte::ChangeReferences(ORVReferenceFamily list, short oldID, short newID)
{
    ORVReferenceLists& lists = *mReferenceLists;
    // The old entry must still be in its list, or nothing is changed, so callers remove it only
    // after this call. The new number is not checked, which lets the removal notices pass 0 for no
    // entry.
    if (oldID == newID || !lists.Set(list).ResourceExists(oldID))
        return;
    // The records are gathered before any is written, so the walk over the store is over when the
    // rewriting begins.
    const std::vector<ORVReferenceChange> pending = lists.GatherChange(list, oldID, newID);
    for (const ORVReferenceChange& entry : pending) {
        // An entry can be listed for its split lines alone; its operation is then neither tested
        // here nor stored below.
        if (!entry.changed)
            continue;
        // The change is tried on a copy, because the lock rule compares the operation before and
        // after, and the error names the operation as it is stored.
        Operation changed = entry.stored;
        lists.SetReference(list, changed, newID);
        // Throwing in this first pass leaves everything as it was: if the third of three
        // operations is locked, the first two have not been written either.
        if (!CanModifyOperation(entry.stored, changed))
            throw LockedOperationError(kORVLockedModify, entry.stored);
    }
    for (const ORVReferenceChange& entry : pending) {
        Operation op;
        if (entry.changed) {
            // The operation is read again, so the change is applied to the record as it now stands
            // and not to the copy taken while gathering.
            if (!GetOperation(entry.position, &op))
                throw CPException(kORVCompteErrorsList, kCompteReadError);
            lists.SetReference(list, op, newID);
            ModifyOperation(entry.position, op);
        }
        // An entry holds the positions of its lines, not the lines themselves, so each one is
        // read, changed and stored through the account's bookkeeping.
        for (unsigned int linePosition : entry.lines) {
            SousOperation line;
            if (!GetSousOperation(linePosition, &line))
                throw CPException(kORVCompteErrorsList, kCompteReadError);
            lists.SetReference(list, line, newID);
            ModifySousOperation(entry.position, line, linePosition);
        }
    }
    // Only some lists appear in the default values. These are stored back only when ChangeDefaults
    // reports that it replaced something.
    if (lists.InDefaults(list)) {
        ORVCompteDefaultValues values;
        GetDefaultValues(&values);
        if (lists.ChangeDefaults(list, values, oldID, newID))
            SetDefaultValues(values);
    }
    lists.ChangeInRecords(list, oldID, newID);
}

// PlanRename decides between a plain rename and a merge, and a false answer means there is nothing
// to do. With `into` left at 0 the entry just takes its new name. If entry 7 gets `into` 3, the
// records that use 7 are moved to 3 and entry 7 is removed.
void ORVCompte::RenameReference(ORVReferenceFamily list, short id, const unsigned char* newName)
{
    ORVReferenceLists& lists = *mReferenceLists;
    unsigned char oldName[256] = {0};
    unsigned char name[256] = {0};
    short into = 0;
    if (!lists.PlanRename(list, id, newName, oldName, name, &into))
        return;
    if (into != 0) {
        // This has to come before the removal, since ChangeReferences does nothing once the old
        // entry has left its list. If it throws on a locked operation, the entry and the
        // selections keep the old name.
        ChangeReferences(list, id, into);
        lists.Set(list).RemoveResource(id);
    } else {
        lists.Set(list).SetResourceName(id, name);
    }
    // Selections are matched by name, not by number, so they need the old name that PlanRename
    // saved, after a merge as well as after a plain rename.
    lists.RenameInSelections(list, oldName, name);
}

// Is-used tests

bool ORVCompte::CategorieIsUsed(short id, unsigned char* where)
{
    // This test and the eight after it differ only in the list they name; `where` is handed on for
    // the answer's text.
    return mReferenceLists->IsUsed(ORVReferenceFamily::Categories, id, where);
}
bool ORVCompte::AffectationIsUsed(short id, unsigned char* where)
{
    return mReferenceLists->IsUsed(ORVReferenceFamily::Affectations, id, where);
}
bool ORVCompte::ModeIsUsed(short id, unsigned char* where)
{
    return mReferenceLists->IsUsed(ORVReferenceFamily::Modes, id, where);
}
bool ORVCompte::TitreIsUsed(short id, unsigned char* where)
{
    return mReferenceLists->IsUsed(ORVReferenceFamily::Titres, id, where);
}
bool ORVCompte::ChequierIsUsed(short id, unsigned char* where)
{
    return mReferenceLists->IsUsed(ORVReferenceFamily::Chequiers, id, where);
}
bool ORVCompte::TargetIsUsed(short id, unsigned char* where)
{
    return mReferenceLists->IsUsed(ORVReferenceFamily::Targets, id, where);
}
bool ORVCompte::TauxTVAIsUsed(short id, unsigned char* where)
{
    return mReferenceLists->IsUsed(ORVReferenceFamily::TauxTVA, id, where);
}
bool ORVCompte::TiersIsUsed(short id, unsigned char* where)
{
    return mReferenceLists->IsUsed(ORVReferenceFamily::Tiers, id, where);
}
bool ORVCompte::AffaireIsUsed(short id, unsigned char* where)
{
    return mReferenceLists->IsUsed(ORVReferenceFamily::Affaires, id, where);
}

// Changes, renames and removal notices

void ORVCompte::ChangeCategorie(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::Categories, oldID, newID);
}
// A rename may end as a merge, after which `id` is no longer in the list; callers should not go on
// using it unchecked. This holds for the other renames too.
void ORVCompte::RenameCategorie(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Categories, id, name);
}
// To be called while the entry is still in its list, as the change to 0 is skipped otherwise. It
// can throw on a locked operation, and the caller must then keep the entry. The other removal
// notices follow the same rule.
void ORVCompte::CategorieToBeDeleted(short id)
{
    ChangeCategorie(id, 0);
}

void ORVCompte::ChangeAffectation(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::Affectations, oldID, newID);
}
void ORVCompte::RenameAffectation(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Affectations, id, name);
}
void ORVCompte::AffectationToBeDeleted(short id)
{
    ChangeAffectation(id, 0);
}

void ORVCompte::ChangeMode(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::Modes, oldID, newID);
}
void ORVCompte::RenameMode(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Modes, id, name);
}
void ORVCompte::ModeToBeDeleted(short id)
{
    ChangeMode(id, 0);
}

void ORVCompte::ChangeTitre(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::Titres, oldID, newID);
}
void ORVCompte::RenameTitre(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Titres, id, name);
}
void ORVCompte::TitreToBeDeleted(short id)
{
    ChangeTitre(id, 0);
}

void ORVCompte::ChangeChequier(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::Chequiers, oldID, newID);
}
void ORVCompte::RenameChequier(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Chequiers, id, name);
}
void ORVCompte::ChequierToBeDeleted(short id)
{
    ChangeChequier(id, 0);
}

void ORVCompte::ChangeTarget(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::Targets, oldID, newID);
}
void ORVCompte::RenameTarget(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Targets, id, name);
}
// For a transfer target too, the records that used it are left with target 0, which
// CompteTargetToCompteID answers with false.
void ORVCompte::TargetToBeDeleted(short id)
{
    ChangeTarget(id, 0);
}

void ORVCompte::ChangeTauxTVA(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::TauxTVA, oldID, newID);
}
void ORVCompte::RenameTauxTVA(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::TauxTVA, id, name);
}
void ORVCompte::TauxTVAToBeDeleted(short id)
{
    ChangeTauxTVA(id, 0);
}

void ORVCompte::ChangeTiers(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::Tiers, oldID, newID);
}
void ORVCompte::RenameTiers(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Tiers, id, name);
}
void ORVCompte::TiersToBeDeleted(short id)
{
    ChangeTiers(id, 0);
}

void ORVCompte::ChangeAffaire(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::Affaires, oldID, newID);
}
void ORVCompte::RenameAffaire(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Affaires, id, name);
}
void ORVCompte::AffaireToBeDeleted(short id)
{
    ChangeAffaire(id, 0);
}

// Turns a resource set type into its list and asks that list's own test. For a type that is no
// reference list the answer is false, but `where` still receives the account's name.
bool ORVCompte::ListEntryIsUsed(unsigned int setType, short id, unsigned char* where)
{
    ORVReferenceFamily list{};
    if (!ORVReferenceLists::ListOfSetType(setType, &list)) {
        GetName(where);
        return false;
    }
    switch (list) {
        case ORVReferenceFamily::Categories: return CategorieIsUsed(id, where);
        case ORVReferenceFamily::Affectations: return AffectationIsUsed(id, where);
        case ORVReferenceFamily::Modes: return ModeIsUsed(id, where);
        case ORVReferenceFamily::Titres: return TitreIsUsed(id, where);
        case ORVReferenceFamily::Chequiers: return ChequierIsUsed(id, where);
        case ORVReferenceFamily::Targets: return TargetIsUsed(id, where);
        case ORVReferenceFamily::TauxTVA: return TauxTVAIsUsed(id, where);
        case ORVReferenceFamily::Tiers: return TiersIsUsed(id, where);
        // Leaves the switch for the last return, so that the function ends with a value on every
        // path. A family added later needs its own case, or it would be answered as Affaires.
        case ORVReferenceFamily::Affaires: break;
    }
    return AffaireIsUsed(id, where);
}

// The counterpart of ListEntryIsUsed for removals; a type that is no reference list is ignored
// without an error.
void ORVCompte::ListEntryToBeDeleted(unsigned int setType, short id)
{
    ORVReferenceFamily list{};
    if (!ORVReferenceLists::ListOfSetType(setType, &list))
        return;
    switch (list) {
        // Returning a void call is valid C++ and ends the method here, so only Affaires reaches
        // the last line.
        case ORVReferenceFamily::Categories: return CategorieToBeDeleted(id);
        case ORVReferenceFamily::Affectations: return AffectationToBeDeleted(id);
        case ORVReferenceFamily::Modes: return ModeToBeDeleted(id);
        case ORVReferenceFamily::Titres: return TitreToBeDeleted(id);
        case ORVReferenceFamily::Chequiers: return ChequierToBeDeleted(id);
        case ORVReferenceFamily::Targets: return TargetToBeDeleted(id);
        case ORVReferenceFamily::TauxTVA: return TauxTVAToBeDeleted(id);
        case ORVReferenceFamily::Tiers: return TiersToBeDeleted(id);
        case ORVReferenceFamily::Affaires: break;
    }
    AffaireToBeDeleted(id);
}

// Copies between the group and the account, and into another account

short ORVCompte::UserToCompteCategorie(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                       bool create, bool copyData)
{
    return mReferenceLists->CopyIn(ORVReferenceFamily::Categories, group.GetCategories(), groupID, formerName, create,
                                   copyData,
                                   [this](short id, const unsigned char* name) { RenameCategorie(id, name); });
}
short ORVCompte::CompteToUserCategorie(ORVUserPreferences& group, short id, bool create, bool copyData)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::Categories, id, group.GetCategories(), create, copyData);
}
// Here `id` is a number in this account and the other account's list is the destination. The
// copies between accounts offer no `copyData` choice and pass false.
short ORVCompte::CompteToCompteCategorie(short id, ORVCompte& other, bool create)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::Categories, id, other.GetCategories(), create, false);
}

short ORVCompte::UserToCompteAffectation(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                         bool create, bool copyData)
{
    return mReferenceLists->CopyIn(ORVReferenceFamily::Affectations, group.GetAffectations(), groupID, formerName,
                                   create, copyData,
                                   [this](short id, const unsigned char* name) { RenameAffectation(id, name); });
}
short ORVCompte::CompteToUserAffectation(ORVUserPreferences& group, short id, bool create, bool copyData)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::Affectations, id, group.GetAffectations(), create, copyData);
}
short ORVCompte::CompteToCompteAffectation(short id, ORVCompte& other, bool create)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::Affectations, id, other.GetAffectations(), create, false);
}

// Modes have no `copyData` argument, and the copies in both directions pass false for it.
short ORVCompte::UserToCompteMode(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                  bool create)
{
    return mReferenceLists->CopyIn(ORVReferenceFamily::Modes, group.GetModes(), groupID, formerName, create, false,
                                   [this](short id, const unsigned char* name) { RenameMode(id, name); });
}
short ORVCompte::CompteToUserMode(ORVUserPreferences& group, short id, bool create)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::Modes, id, group.GetModes(), create, false);
}
short ORVCompte::CompteToCompteMode(short id, ORVCompte& other, bool create)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::Modes, id, other.GetModes(), create, false);
}

short ORVCompte::UserToCompteTauxTVA(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                     bool create, bool copyData)
{
    return mReferenceLists->CopyIn(ORVReferenceFamily::TauxTVA, group.GetTVAs(), groupID, formerName, create, copyData,
                                   [this](short id, const unsigned char* name) { RenameTauxTVA(id, name); });
}
short ORVCompte::CompteToUserTauxTVA(ORVUserPreferences& group, short id, bool create, bool copyData)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::TauxTVA, id, group.GetTVAs(), create, copyData);
}
short ORVCompte::CompteToCompteTauxTVA(short id, ORVCompte& other, bool create)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::TauxTVA, id, other.GetTVAs(), create, false);
}

short ORVCompte::UserToCompteTiers(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                   bool create, bool copyData)
{
    return mReferenceLists->CopyIn(ORVReferenceFamily::Tiers, group.GetTiers(), groupID, formerName, create, copyData,
                                   [this](short id, const unsigned char* name) { RenameTiers(id, name); });
}
short ORVCompte::CompteToUserTiers(ORVUserPreferences& group, short id, bool create, bool copyData)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::Tiers, id, group.GetTiers(), create, copyData);
}
short ORVCompte::CompteToCompteTiers(short id, ORVCompte& other, bool create)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::Tiers, id, other.GetTiers(), create, false);
}

short ORVCompte::UserToCompteAffaire(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                     bool create, bool copyData)
{
    // As with the other lists, the callback must name this list's own rename; another one would
    // rename the entry with the same number in the wrong list.
    return mReferenceLists->CopyIn(ORVReferenceFamily::Affaires, group.GetAffaires(), groupID, formerName, create,
                                   copyData, [this](short id, const unsigned char* name) { RenameAffaire(id, name); });
}
short ORVCompte::CompteToUserAffaire(ORVUserPreferences& group, short id, bool create, bool copyData)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::Affaires, id, group.GetAffaires(), create, copyData);
}
short ORVCompte::CompteToCompteAffaire(short id, ORVCompte& other, bool create)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::Affaires, id, other.GetAffaires(), create, false);
}

// Transfer targets

bool ORVCompte::CompteTargetToCompteID(short targetID, CPFileSpec* file, bool ask)
{
    CompteTarget target;
    // The order matters: `target` is filled only by a successful ReadResource, so its alias number
    // is tested last. Target 0, an unreadable target and one without an alias all answer false,
    // and `file` is left alone.
    if (targetID == 0 || !GetTargets().ReadResource(targetID, &target, sizeof target) || target.aliasID == 0)
        return false;
    CPFileSpec from;
    // `from` has a meaning only when this succeeds; otherwise null is passed below, and the alias
    // is resolved without a starting file.
    const bool relative = GetAliasRelativeFileSpec(&from);
    // A four-character file type. The array's length must agree with the count of 1 passed below.
    unsigned int types[1] = {'CPT3'};
    return ResolveAliasResource(target.aliasID, ask, nullptr, types, 1, relative ? &from : nullptr, file);
}

// Merges each target into the first one that leads to the same file. With targets 4, 9 and 6,
// where 4 and 6 share a file, 9 stays, the records that use 6 are changed to 4, and 6 is removed.
// Targets whose file is not found are left as they are. A locked operation makes ChangeTarget
// throw, which ends the repair with the earlier merges kept.
void ORVCompte::RepairDuplicatedTargets()
{
    CPResourceSet& targets = GetTargets();
    // Each target is located once, so that the user is asked at most once
    // for a file that cannot be found.
    std::map<short, std::optional<CPFileSpec>> located;
    // A failure is remembered as an empty value, so it is not asked about again. The returned
    // reference stays valid while later targets are added, because inserting into a std::map does
    // not move its elements.
    auto locate = [&](short id) -> const std::optional<CPFileSpec>& {
        auto found = located.find(id);
        if (found == located.end()) {
            CPFileSpec file;
            std::optional<CPFileSpec> answer;
            if (CompteTargetToCompteID(id, &file, true))
                answer = file;
            found = located.emplace(id, std::move(answer)).first;
        }
        return found->second;
    };
    // Positions start at 1, and the count is read again on each turn because merges shorten the
    // list.
    for (short i = 1; i <= targets.GetResourcesCount(); ++i) {
        const short first = targets.GetNthResource(i, true);
        const std::optional<CPFileSpec> firstFile = locate(first);
        if (!firstFile)
            continue;
        // The header does not advance `j`: it moves on only when the target at that position
        // stays. After a removal the same position holds the next target, which would otherwise be
        // skipped.
        for (short j = static_cast<short>(i + 1); j <= targets.GetResourcesCount();) {
            const short other = targets.GetNthResource(j, true);
            const std::optional<CPFileSpec>& otherFile = locate(other);
            if (!otherFile || !CPEqualFileSpec(*firstFile, *otherFile)) {
                ++j;
                continue;
            }
            // The records must lead to the first target before the other is removed, or they would
            // keep the number of a missing entry.
            ChangeTarget(other, first);
            unsigned char where[256] = {0};
            // Checked again after the change: if something still uses the other target, it is kept
            // and the walk moves on. The text in `where` is not used.
            if (TargetIsUsed(other, where)) {
                ++j;
                continue;
            }
            // The next target moves into position j.
            targets.RemoveResource(other, j);
        }
    }
}
