// The account's side of its reference lists: whether an entry is in use,
// moving every reference from one entry to another, renames and merges,
// the copies of entries between the group, the account and other accounts,
// and the merge of transfer targets that lead to the same account file.
//
// The nine families differ only in where they are referred to; each is
// described once by the byte offsets of its reference fields in the records
// (fields of packed records are read and written through memcpy, never
// through a possibly misaligned reference).

#include <cstddef>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCompte.h"
#include "app/application/ORVResourceSets.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPSameName.h"

namespace {

constexpr int kNone = -1;

// "Problème de lecture du compte !": a record the walk has just met cannot
// be read again.
constexpr short kCompteReadError = 12;

// Where one family's entries are referred to: offsets of the 16-bit
// reference fields, kNone where a record holds none.
struct Family {
    CPResourceSet& (ORVCompte::*set)() const;
    int operation;    // Operation
    bool titreOnly;   // only operations with isATitre set
    int sousOp;       // SousOperation
    int defaults[2];  // ORVCompteDefaultValues
    int opPred;       // OpPredefinie
    int sousOpPred;   // SousOpPredefinie
    int opAuto;       // OperationAuto
    int libelle;      // LibelleTelematique
    // Payment modes: the reference and the flag that makes the mode ask
    // for the entry instead (a mode asking names no entry in use, and its
    // change is rewritten only when `modeChangeIgnoresAsk`).
    int mode;
    int modeAsk;
    bool modeChangeIgnoresAsk;
    // Whether the test also looks at the modes, scheduled and predefined
    // operations (the sets the family's change rewrites besides operations).
    bool usedByRecords;
    short selectionSubject;  // 0: the saved selections do not name it
};

// clang-format off
const Family kCategories{&ORVCompte::GetCategories,
    offsetof(Operation, categorie), false, offsetof(SousOperation, categorie),
    {offsetof(ORVCompteDefaultValues, categorie), kNone},
    offsetof(OpPredefinie, categorie), offsetof(SousOpPredefinie, categorie), offsetof(OperationAuto, categorie),
    offsetof(LibelleTelematique, categorie), kNone, kNone, false, false, kORVSelCategorie};
const Family kAffectations{&ORVCompte::GetAffectations,
    offsetof(Operation, affectation), false, offsetof(SousOperation, affectation),
    {offsetof(ORVCompteDefaultValues, affectation), kNone},
    offsetof(OpPredefinie, affectation), offsetof(SousOpPredefinie, affectation), offsetof(OperationAuto, affectation),
    offsetof(LibelleTelematique, affectation), kNone, kNone, false, false, 0};
const Family kModes{&ORVCompte::GetModes,
    offsetof(Operation, mode), false, kNone,
    {offsetof(ORVCompteDefaultValues, mode), kNone},
    offsetof(OpPredefinie, mode), kNone, offsetof(OperationAuto, mode),
    offsetof(LibelleTelematique, mode), kNone, kNone, false, false, kORVSelMode};
const Family kTitres{&ORVCompte::GetTitres,
    offsetof(Operation, titre), true, kNone,
    {kNone, kNone},
    kNone, kNone, kNone, kNone, kNone, kNone, false, false, 0};
const Family kChequiers{&ORVCompte::GetChequiers,
    kNone, false, kNone,
    {kNone, kNone},
    kNone, kNone, kNone, kNone,
    offsetof(Mode, chequierID), offsetof(Mode, askForChequier), true, true, 0};
const Family kTargets{&ORVCompte::GetTargets,
    offsetof(Operation, virementId), false, kNone,
    {kNone, kNone},
    offsetof(OpPredefinie, virement), kNone, offsetof(OperationAuto, virement), kNone,
    offsetof(Mode, virementID), offsetof(Mode, askForVirement), false, true, 0};
const Family kTauxTVA{&ORVCompte::GetTVAs,
    offsetof(Operation, tva), false, offsetof(SousOperation, tva),
    {offsetof(ORVCompteDefaultValues, tvaDep), offsetof(ORVCompteDefaultValues, tvaRec)},
    offsetof(OpPredefinie, tva), offsetof(SousOpPredefinie, tva), offsetof(OperationAuto, tva),
    offsetof(LibelleTelematique, tva), kNone, kNone, false, false, 0};
const Family kTiers{&ORVCompte::GetTiers,
    offsetof(Operation, tiers), false, offsetof(SousOperation, tiers),
    {kNone, kNone},
    offsetof(OpPredefinie, tiers), offsetof(SousOpPredefinie, tiers), offsetof(OperationAuto, tiers),
    offsetof(LibelleTelematique, tiers), kNone, kNone, false, false, kORVSelTiers};
const Family kAffaires{&ORVCompte::GetAffaires,
    offsetof(Operation, affaire), false, offsetof(SousOperation, affaire),
    {kNone, kNone},
    offsetof(OpPredefinie, affaire), offsetof(SousOpPredefinie, affaire), offsetof(OperationAuto, affaire),
    offsetof(LibelleTelematique, affaire), kNone, kNone, false, false, 0};
// clang-format on

short ReadRef(const void* record, int offset)
{
    short value = 0;
    std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
    return value;
}

void WriteRef(void* record, int offset, short value)
{
    std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

// Whether a record of the set names `id`: the set walked in its order.
template <class T>
bool AnyRecordNames(CPResourceSet& set, int field, short id, int askField = kNone)
{
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n) {
        T record;
        if (!set.ReadResource(set.GetNthResource(n, true), &record, sizeof record))
            continue;
        if (askField != kNone && reinterpret_cast<const unsigned char*>(&record)[askField] != 0)
            continue;
        if (ReadRef(&record, field) == id)
            return true;
    }
    return false;
}

// Rewrites `field` from `oldID` to `newID` in the set's records, each
// written back only when it changed.
template <class T>
void ChangeInRecords(CPResourceSet& set, int field, short oldID, short newID, int askField = kNone)
{
    if (field == kNone)
        return;
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n) {
        const short id = set.GetNthResource(n, true);
        T record;
        if (!set.ReadResource(id, &record, sizeof record))
            continue;
        if (askField != kNone && reinterpret_cast<const unsigned char*>(&record)[askField] != 0)
            continue;
        if (ReadRef(&record, field) != oldID)
            continue;
        WriteRef(&record, field, newID);
        set.SetResource(id, &record, sizeof record);
    }
}

// The record a copy of a payment mode takes: no chequebook, no target and
// no card of the mode it comes from.
void CleanCopy(Mode& mode)
{
    mode.chequierID = 0;
    mode.virementID = 0;
    std::memset(mode.noCarte, 0, sizeof mode.noCarte);
    std::memset(mode.titulaireCarte, 0, sizeof mode.titulaireCarte);
    mode.expirationCarte = 0;
}
template <class T>
void CleanCopy(T&)
{
}

// One entry copied from `from` into `to`, matched by name: the id it has
// in `to` (0 when none). `formerName` names the entry of `to` that the
// source entry used to be; `rename` gives it the source's name.
template <class T, class Rename>
short CopyEntry(CPResourceSet& from, short fromID, CPResourceSet& to, const unsigned char* formerName, bool create,
                bool copyData, Rename rename)
{
    if (fromID == 0 || !from.ResourceExists(fromID))
        return 0;
    unsigned char name[256] = {0};
    from.GetResourceName(fromID, name);
    T record;
    if (!from.ReadResource(fromID, &record, sizeof record))
        return 0;

    short toID = 0;
    if (formerName != nullptr && formerName[0] != 0) {
        const short former = CPFindSameName(to, formerName);
        if (former != 0) {
            rename(former, name);
            // A rename onto another entry's name merges into that entry.
            toID = to.ResourceExists(former) ? former : CPFindSameName(to, name);
        }
    }
    if (toID == 0)
        toID = CPFindSameName(to, name);
    if (toID != 0) {
        if (copyData)
            to.SetResource(toID, &record, sizeof record);
        return toID;
    }
    if (!create)
        return 0;
    CleanCopy(record);
    toID = to.GetUniqueID();
    to.AddResource(toID, name, &record, sizeof record, nullptr);
    return toID;
}

// What a change gathers in its walk: the operations to store, each with
// the positions of its split lines to store.
struct PendingOperation {
    unsigned int position;
    bool changed;
    std::vector<unsigned int> lines;
};

// One family's walks, as the account's members of that family call them.
class ORVCompteReferences {
public:
    ORVCompteReferences(ORVCompte& compte, const Family& family) : mCompte(compte), mFamily(family) {}

    CPResourceSet& Set() const { return (mCompte.*mFamily.set)(); }

    bool IsUsed(short id, unsigned char* where)
    {
        mCompte.GetName(where);
        if (id == 0)
            return false;
        if (mFamily.usedByRecords) {
            if (mFamily.mode != kNone && AnyRecordNames<Mode>(mCompte.GetModes(), mFamily.mode, id, mFamily.modeAsk))
                return true;
            if (mFamily.opAuto != kNone &&
                AnyRecordNames<OperationAuto>(mCompte.GetOpAutomatiques(), mFamily.opAuto, id))
                return true;
            if (mFamily.opPred != kNone && AnyRecordNames<OpPredefinie>(mCompte.GetOpPredefinies(), mFamily.opPred, id))
                return true;
        }
        if (mFamily.operation == kNone)
            return false;
        Operation op;
        unsigned int position = 0;
        for (bool more = mCompte.GetFirstOperation(&op, &position); more;
             more = mCompte.GetNextOperation(&op, &position)) {
            if (OperationNames(op, id))
                return true;
            if (mFamily.sousOp == kNone || op.sousOpsNbr <= 0)
                continue;
            SousOperation line;
            unsigned int linePosition = 0;
            for (bool line_more = mCompte.GetFirstSousOperation(op, &line, &linePosition); line_more;
                 line_more = mCompte.GetNextSousOperation(op, &line, &linePosition))
                if (ReadRef(&line, mFamily.sousOp) == id)
                    return true;
        }
        return false;
    }

    void Change(short oldID, short newID)
    {
        if (oldID == newID || !Set().ResourceExists(oldID))
            return;
        ChangeOperations(oldID, newID);
        if (mFamily.defaults[0] != kNone) {
            ORVCompteDefaultValues values;
            mCompte.GetDefaultValues(&values);
            bool changed = false;
            for (int field : mFamily.defaults)
                if (field != kNone && ReadRef(&values, field) == oldID) {
                    WriteRef(&values, field, newID);
                    changed = true;
                }
            if (changed)
                mCompte.SetDefaultValues(values);
        }
        ChangeInRecords<OpPredefinie>(mCompte.GetOpPredefinies(), mFamily.opPred, oldID, newID);
        ChangeInRecords<SousOpPredefinie>(mCompte.GetSousOpPredefinies(), mFamily.sousOpPred, oldID, newID);
        ChangeInRecords<OperationAuto>(mCompte.GetOpAutomatiques(), mFamily.opAuto, oldID, newID);
        ChangeInRecords<LibelleTelematique>(mCompte.GetLibelles(), mFamily.libelle, oldID, newID);
        ChangeInRecords<Mode>(mCompte.GetModes(), mFamily.mode, oldID, newID,
                              mFamily.modeChangeIgnoresAsk ? kNone : mFamily.modeAsk);
    }

    void Rename(short id, const unsigned char* newName)
    {
        CPResourceSet& set = Set();
        unsigned char oldName[256] = {0};
        if (newName == nullptr || newName[0] == 0 || !set.ResourceExists(id))
            return;
        set.GetResourceName(id, oldName);
        unsigned char name[256] = {0};
        CPStrCopy(newName, name);
        const short existing = CPFindSameName(set, name);
        if (existing == id && CPSameBytes(oldName, name))
            return;
        if (existing != 0 && existing != id) {
            // The selections name the entry that stays, as it is spelt.
            set.GetResourceName(existing, name);
            Change(id, existing);
            set.RemoveResource(id);
        } else {
            set.SetResourceName(id, name);
        }
        if (mFamily.selectionSubject != 0) {
            RenameInSelections(mCompte.GetFilters(), mFamily.selectionSubject, oldName, name);
            RenameInSelections(mCompte.GetSelections(), mFamily.selectionSubject, oldName, name);
        }
    }

private:
    bool OperationNames(const Operation& op, short id) const
    {
        return (!mFamily.titreOnly || op.isATitre != 0) && ReadRef(&op, mFamily.operation) == id;
    }

    // One walk gathers what is to change and checks the lock rule on each
    // operation to store; only then is anything stored, the operation
    // before its split lines.
    void ChangeOperations(short oldID, short newID)
    {
        if (mFamily.operation == kNone)
            return;
        std::vector<PendingOperation> pending;
        Operation op;
        unsigned int position = 0;
        for (bool more = mCompte.GetFirstOperation(&op, &position); more;
             more = mCompte.GetNextOperation(&op, &position)) {
            PendingOperation entry{position, OperationNames(op, oldID), {}};
            if (entry.changed) {
                Operation changed = op;
                WriteRef(&changed, mFamily.operation, newID);
                if (!mCompte.CanModifyOperation(op, changed))
                    throw ORVCompte::LockedOperationError(kORVLockedModify, op);
            }
            if (mFamily.sousOp != kNone && op.sousOpsNbr > 0) {
                SousOperation line;
                unsigned int linePosition = 0;
                for (bool line_more = mCompte.GetFirstSousOperation(op, &line, &linePosition); line_more;
                     line_more = mCompte.GetNextSousOperation(op, &line, &linePosition))
                    if (ReadRef(&line, mFamily.sousOp) == oldID)
                        entry.lines.push_back(linePosition);
            }
            if (entry.changed || !entry.lines.empty())
                pending.push_back(std::move(entry));
        }
        for (const PendingOperation& entry : pending) {
            if (entry.changed) {
                if (!mCompte.GetOperation(entry.position, &op))
                    throw CPException(kORVCompteErrorsList, kCompteReadError);
                WriteRef(&op, mFamily.operation, newID);
                mCompte.ModifyOperation(entry.position, op);
            }
            for (unsigned int linePosition : entry.lines) {
                SousOperation line;
                if (!mCompte.GetSousOperation(linePosition, &line))
                    throw CPException(kORVCompteErrorsList, kCompteReadError);
                WriteRef(&line, mFamily.sousOp, newID);
                mCompte.ModifySousOperation(entry.position, line, linePosition);
            }
        }
    }

    ORVCompte& mCompte;
    const Family& mFamily;
};

}  // namespace

// Is-used tests

bool ORVCompte::CategorieIsUsed(short id, unsigned char* where)
{
    return ORVCompteReferences(*this, kCategories).IsUsed(id, where);
}
bool ORVCompte::AffectationIsUsed(short id, unsigned char* where)
{
    return ORVCompteReferences(*this, kAffectations).IsUsed(id, where);
}
bool ORVCompte::ModeIsUsed(short id, unsigned char* where)
{
    return ORVCompteReferences(*this, kModes).IsUsed(id, where);
}
bool ORVCompte::TitreIsUsed(short id, unsigned char* where)
{
    return ORVCompteReferences(*this, kTitres).IsUsed(id, where);
}
bool ORVCompte::ChequierIsUsed(short id, unsigned char* where)
{
    return ORVCompteReferences(*this, kChequiers).IsUsed(id, where);
}
bool ORVCompte::TargetIsUsed(short id, unsigned char* where)
{
    return ORVCompteReferences(*this, kTargets).IsUsed(id, where);
}
bool ORVCompte::TauxTVAIsUsed(short id, unsigned char* where)
{
    return ORVCompteReferences(*this, kTauxTVA).IsUsed(id, where);
}
bool ORVCompte::TiersIsUsed(short id, unsigned char* where)
{
    return ORVCompteReferences(*this, kTiers).IsUsed(id, where);
}
bool ORVCompte::AffaireIsUsed(short id, unsigned char* where)
{
    return ORVCompteReferences(*this, kAffaires).IsUsed(id, where);
}

// Changes, renames and removal notices

void ORVCompte::ChangeCategorie(short oldID, short newID)
{
    ORVCompteReferences(*this, kCategories).Change(oldID, newID);
}
void ORVCompte::RenameCategorie(short id, const unsigned char* name)
{
    ORVCompteReferences(*this, kCategories).Rename(id, name);
}
void ORVCompte::CategorieToBeDeleted(short id)
{
    ChangeCategorie(id, 0);
}

void ORVCompte::ChangeAffectation(short oldID, short newID)
{
    ORVCompteReferences(*this, kAffectations).Change(oldID, newID);
}
void ORVCompte::RenameAffectation(short id, const unsigned char* name)
{
    ORVCompteReferences(*this, kAffectations).Rename(id, name);
}
void ORVCompte::AffectationToBeDeleted(short id)
{
    ChangeAffectation(id, 0);
}

void ORVCompte::ChangeMode(short oldID, short newID)
{
    ORVCompteReferences(*this, kModes).Change(oldID, newID);
}
void ORVCompte::RenameMode(short id, const unsigned char* name)
{
    ORVCompteReferences(*this, kModes).Rename(id, name);
}
void ORVCompte::ModeToBeDeleted(short id)
{
    ChangeMode(id, 0);
}

void ORVCompte::ChangeTitre(short oldID, short newID)
{
    ORVCompteReferences(*this, kTitres).Change(oldID, newID);
}
void ORVCompte::RenameTitre(short id, const unsigned char* name)
{
    ORVCompteReferences(*this, kTitres).Rename(id, name);
}
void ORVCompte::TitreToBeDeleted(short id)
{
    ChangeTitre(id, 0);
}

void ORVCompte::ChangeChequier(short oldID, short newID)
{
    ORVCompteReferences(*this, kChequiers).Change(oldID, newID);
}
void ORVCompte::RenameChequier(short id, const unsigned char* name)
{
    ORVCompteReferences(*this, kChequiers).Rename(id, name);
}
void ORVCompte::ChequierToBeDeleted(short id)
{
    ChangeChequier(id, 0);
}

void ORVCompte::ChangeTarget(short oldID, short newID)
{
    ORVCompteReferences(*this, kTargets).Change(oldID, newID);
}
void ORVCompte::RenameTarget(short id, const unsigned char* name)
{
    ORVCompteReferences(*this, kTargets).Rename(id, name);
}
void ORVCompte::TargetToBeDeleted(short id)
{
    ChangeTarget(id, 0);
}

void ORVCompte::ChangeTauxTVA(short oldID, short newID)
{
    ORVCompteReferences(*this, kTauxTVA).Change(oldID, newID);
}
void ORVCompte::RenameTauxTVA(short id, const unsigned char* name)
{
    ORVCompteReferences(*this, kTauxTVA).Rename(id, name);
}
void ORVCompte::TauxTVAToBeDeleted(short id)
{
    ChangeTauxTVA(id, 0);
}

void ORVCompte::ChangeTiers(short oldID, short newID)
{
    ORVCompteReferences(*this, kTiers).Change(oldID, newID);
}
void ORVCompte::RenameTiers(short id, const unsigned char* name)
{
    ORVCompteReferences(*this, kTiers).Rename(id, name);
}
void ORVCompte::TiersToBeDeleted(short id)
{
    ChangeTiers(id, 0);
}

void ORVCompte::ChangeAffaire(short oldID, short newID)
{
    ORVCompteReferences(*this, kAffaires).Change(oldID, newID);
}
void ORVCompte::RenameAffaire(short id, const unsigned char* name)
{
    ORVCompteReferences(*this, kAffaires).Rename(id, name);
}
void ORVCompte::AffaireToBeDeleted(short id)
{
    ChangeAffaire(id, 0);
}

bool ORVCompte::ListEntryIsUsed(unsigned int setType, short id, unsigned char* where)
{
    switch (setType) {
        case 'CATE': return CategorieIsUsed(id, where);
        case 'AFFE': return AffectationIsUsed(id, where);
        case 'MODE': return ModeIsUsed(id, where);
        case 'TITR': return TitreIsUsed(id, where);
        case 'CHQS': return ChequierIsUsed(id, where);
        case 'DEST': return TargetIsUsed(id, where);
        case 'TVA ': return TauxTVAIsUsed(id, where);
        case 'CLFO': return TiersIsUsed(id, where);
        case 'AFFA': return AffaireIsUsed(id, where);
        default: GetName(where); return false;
    }
}

void ORVCompte::ListEntryToBeDeleted(unsigned int setType, short id)
{
    switch (setType) {
        case 'CATE': return CategorieToBeDeleted(id);
        case 'AFFE': return AffectationToBeDeleted(id);
        case 'MODE': return ModeToBeDeleted(id);
        case 'TITR': return TitreToBeDeleted(id);
        case 'CHQS': return ChequierToBeDeleted(id);
        case 'DEST': return TargetToBeDeleted(id);
        case 'TVA ': return TauxTVAToBeDeleted(id);
        case 'CLFO': return TiersToBeDeleted(id);
        case 'AFFA': return AffaireToBeDeleted(id);
        default: return;
    }
}

// Copies between the group and the account, and into another account

short ORVCompte::UserToCompteCategorie(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                       bool create, bool copyData)
{
    return CopyEntry<Categorie>(group.GetCategories(), groupID, GetCategories(), formerName, create, copyData,
                                [this](short id, const unsigned char* name) { RenameCategorie(id, name); });
}
short ORVCompte::CompteToUserCategorie(ORVUserPreferences& group, short id, bool create, bool copyData)
{
    return CopyEntry<Categorie>(GetCategories(), id, group.GetCategories(), nullptr, create, copyData,
                                [](short, const unsigned char*) {});
}
short ORVCompte::CompteToCompteCategorie(short id, ORVCompte& other, bool create)
{
    return CopyEntry<Categorie>(GetCategories(), id, other.GetCategories(), nullptr, create, false,
                                [](short, const unsigned char*) {});
}

short ORVCompte::UserToCompteAffectation(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                         bool create, bool copyData)
{
    return CopyEntry<Affectation>(group.GetAffectations(), groupID, GetAffectations(), formerName, create, copyData,
                                  [this](short id, const unsigned char* name) { RenameAffectation(id, name); });
}
short ORVCompte::CompteToUserAffectation(ORVUserPreferences& group, short id, bool create, bool copyData)
{
    return CopyEntry<Affectation>(GetAffectations(), id, group.GetAffectations(), nullptr, create, copyData,
                                  [](short, const unsigned char*) {});
}
short ORVCompte::CompteToCompteAffectation(short id, ORVCompte& other, bool create)
{
    return CopyEntry<Affectation>(GetAffectations(), id, other.GetAffectations(), nullptr, create, false,
                                  [](short, const unsigned char*) {});
}

short ORVCompte::UserToCompteMode(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                  bool create)
{
    return CopyEntry<Mode>(group.GetModes(), groupID, GetModes(), formerName, create, false,
                           [this](short id, const unsigned char* name) { RenameMode(id, name); });
}
short ORVCompte::CompteToUserMode(ORVUserPreferences& group, short id, bool create)
{
    return CopyEntry<Mode>(GetModes(), id, group.GetModes(), nullptr, create, false,
                           [](short, const unsigned char*) {});
}
short ORVCompte::CompteToCompteMode(short id, ORVCompte& other, bool create)
{
    return CopyEntry<Mode>(GetModes(), id, other.GetModes(), nullptr, create, false,
                           [](short, const unsigned char*) {});
}

short ORVCompte::UserToCompteTauxTVA(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                     bool create, bool copyData)
{
    return CopyEntry<TauxTVA>(group.GetTVAs(), groupID, GetTVAs(), formerName, create, copyData,
                              [this](short id, const unsigned char* name) { RenameTauxTVA(id, name); });
}
short ORVCompte::CompteToUserTauxTVA(ORVUserPreferences& group, short id, bool create, bool copyData)
{
    return CopyEntry<TauxTVA>(GetTVAs(), id, group.GetTVAs(), nullptr, create, copyData,
                              [](short, const unsigned char*) {});
}
short ORVCompte::CompteToCompteTauxTVA(short id, ORVCompte& other, bool create)
{
    return CopyEntry<TauxTVA>(GetTVAs(), id, other.GetTVAs(), nullptr, create, false,
                              [](short, const unsigned char*) {});
}

short ORVCompte::UserToCompteTiers(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                   bool create, bool copyData)
{
    return CopyEntry<UserTiers>(group.GetTiers(), groupID, GetTiers(), formerName, create, copyData,
                                [this](short id, const unsigned char* name) { RenameTiers(id, name); });
}
short ORVCompte::CompteToUserTiers(ORVUserPreferences& group, short id, bool create, bool copyData)
{
    return CopyEntry<UserTiers>(GetTiers(), id, group.GetTiers(), nullptr, create, copyData,
                                [](short, const unsigned char*) {});
}
short ORVCompte::CompteToCompteTiers(short id, ORVCompte& other, bool create)
{
    return CopyEntry<UserTiers>(GetTiers(), id, other.GetTiers(), nullptr, create, false,
                                [](short, const unsigned char*) {});
}

short ORVCompte::UserToCompteAffaire(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                     bool create, bool copyData)
{
    return CopyEntry<UserAffaire>(group.GetAffaires(), groupID, GetAffaires(), formerName, create, copyData,
                                  [this](short id, const unsigned char* name) { RenameAffaire(id, name); });
}
short ORVCompte::CompteToUserAffaire(ORVUserPreferences& group, short id, bool create, bool copyData)
{
    return CopyEntry<UserAffaire>(GetAffaires(), id, group.GetAffaires(), nullptr, create, copyData,
                                  [](short, const unsigned char*) {});
}
short ORVCompte::CompteToCompteAffaire(short id, ORVCompte& other, bool create)
{
    return CopyEntry<UserAffaire>(GetAffaires(), id, other.GetAffaires(), nullptr, create, false,
                                  [](short, const unsigned char*) {});
}

// Transfer targets

bool ORVCompte::CompteTargetToCompteID(short targetID, CPFileSpec* file, bool ask)
{
    CompteTarget target;
    if (targetID == 0 || !GetTargets().ReadResource(targetID, &target, sizeof target) || target.aliasID == 0)
        return false;
    CPFileSpec from;
    const bool relative = GetAliasRelativeFileSpec(&from);
    unsigned int types[1] = {'CPT3'};
    return ResolveAliasResource(target.aliasID, ask, nullptr, types, 1, relative ? &from : nullptr, file);
}

void ORVCompte::RepairDuplicatedTargets()
{
    CPResourceSet& targets = GetTargets();
    // Each target is located once, so that the user is asked at most once
    // for a file that cannot be found.
    std::map<short, std::optional<CPFileSpec>> located;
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
    for (short i = 1; i <= targets.GetResourcesCount(); ++i) {
        const short first = targets.GetNthResource(i, true);
        const std::optional<CPFileSpec> firstFile = locate(first);
        if (!firstFile)
            continue;
        for (short j = static_cast<short>(i + 1); j <= targets.GetResourcesCount();) {
            const short other = targets.GetNthResource(j, true);
            const std::optional<CPFileSpec>& otherFile = locate(other);
            if (!otherFile || !CPEqualFileSpec(*firstFile, *otherFile)) {
                ++j;
                continue;
            }
            ChangeTarget(other, first);
            unsigned char where[256] = {0};
            if (TargetIsUsed(other, where)) {
                ++j;
                continue;
            }
            // The next target moves into position j.
            targets.RemoveResource(other, j);
        }
    }
}
