// The account's reference lists over its store: which records name an
// entry, the gathering and rewriting of references, the renames' names and
// the copies of entries by name.
//
// The nine lists differ only in where they are referred to; each is
// described once by the byte offsets of its reference fields in the records
// (fields of packed records are read and written through memcpy, never
// through a possibly misaligned reference).

#include "app/account/document/ORVReferenceLists.h"

#include <cstddef>
#include <cstring>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteStoring.h"
#include "app/account/document/ORVOperationBookkeeping.h"
#include "app/application/ORVResourceSets.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPSameName.h"

namespace {

// Finds whether an entry of a reference list is in use, moves references from one entry to
// another, renames or merges entries, and copies them between sets by name. One constant table per
// list gives the field offsets, and the shared walks and rewrites take them from there instead of
// holding code for each list. A change first gathers the operations and split lines concerned,
// then checks the operations against the lock rule, and only then writes. A merge runs such a
// change before it removes the entry that goes. Copies work by record type instead, and match
// entries by name because an id means something only within its own set.
constexpr int kNone = -1;

// Where one family's entries are referred to: offsets of the 16-bit
// reference fields, kNone where a record holds none.
struct Family {
    // The getter is kept as a member pointer, so one table serves any store. The constants below
    // fill these members by position: a member inserted in the middle shifts the offsets after it,
    // and as most are plain ints the compiler may accept the result. Add new members at the end,
    // or update all nine constants together.
    CPResourceSet& (ORVCompteStore::*set)() const;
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
    // Offset of a one-byte flag, of which only zero or non-zero matters. It is looked at only
    // together with `mode`.
    int modeAsk;
    bool modeChangeIgnoresAsk;
    // Whether the test also looks at the modes, scheduled and predefined
    // operations (the sets the family's change rewrites besides operations).
    bool usedByRecords;
    short selectionSubject;  // 0: the saved selections do not name it
};

// clang-format off
const Family kCategories{&ORVCompteStore::GetCategories,
    offsetof(Operation, categorie), false, offsetof(SousOperation, categorie),
    {offsetof(ORVCompteDefaultValues, categorie), kNone},
    offsetof(OpPredefinie, categorie), offsetof(SousOpPredefinie, categorie), offsetof(OperationAuto, categorie),
    offsetof(LibelleTelematique, categorie), kNone, kNone, false, false, kORVSelCategorie};
// Selection subject 0: a renamed assignment leaves the saved filters and selections as they are.
const Family kAffectations{&ORVCompteStore::GetAffectations,
    offsetof(Operation, affectation), false, offsetof(SousOperation, affectation),
    {offsetof(ORVCompteDefaultValues, affectation), kNone},
    offsetof(OpPredefinie, affectation), offsetof(SousOpPredefinie, affectation), offsetof(OperationAuto, affectation),
    offsetof(LibelleTelematique, affectation), kNone, kNone, false, false, 0};
// Split lines hold no mode of their own, so the walks skip them for this list. The `mode` offset
// near the end stays kNone because it is for references held by Mode records, not for references
// to them.
const Family kModes{&ORVCompteStore::GetModes,
    offsetof(Operation, mode), false, kNone,
    {offsetof(ORVCompteDefaultValues, mode), kNone},
    offsetof(OpPredefinie, mode), kNone, offsetof(OperationAuto, mode),
    offsetof(LibelleTelematique, mode), kNone, kNone, false, false, kORVSelMode};
// An operation counts for this list only when isATitre is set. Its titre field is ignored
// otherwise, even if the number in it equals the id looked for.
const Family kTitres{&ORVCompteStore::GetTitres,
    offsetof(Operation, titre), true, kNone,
    {kNone, kNone},
    kNone, kNone, kNone, kNone, kNone, kNone, false, false, 0};
// Only payment modes refer to a chequebook. With no operation field, IsUsed stops after the modes
// and GatherChange returns an empty list, so a change comes down to rewriting modes.
const Family kChequiers{&ORVCompteStore::GetChequiers,
    kNone, false, kNone,
    {kNone, kNone},
    kNone, kNone, kNone, kNone,
    offsetof(Mode, chequierID), offsetof(Mode, askForChequier), true, true, 0};
// Unlike chequebooks, a change here passes over the modes whose askForVirement is set: their
// virementID keeps its value.
const Family kTargets{&ORVCompteStore::GetTargets,
    offsetof(Operation, virementId), false, kNone,
    {kNone, kNone},
    offsetof(OpPredefinie, virement), kNone, offsetof(OperationAuto, virement), kNone,
    offsetof(Mode, virementID), offsetof(Mode, askForVirement), false, true, 0};
// The one list with two default fields, tvaDep and tvaRec. Each is compared and rewritten on its
// own.
const Family kTauxTVA{&ORVCompteStore::GetTVAs,
    offsetof(Operation, tva), false, offsetof(SousOperation, tva),
    {offsetof(ORVCompteDefaultValues, tvaDep), offsetof(ORVCompteDefaultValues, tvaRec)},
    offsetof(OpPredefinie, tva), offsetof(SousOpPredefinie, tva), offsetof(OperationAuto, tva),
    offsetof(LibelleTelematique, tva), kNone, kNone, false, false, 0};
const Family kTiers{&ORVCompteStore::GetTiers,
    offsetof(Operation, tiers), false, offsetof(SousOperation, tiers),
    {kNone, kNone},
    offsetof(OpPredefinie, tiers), offsetof(SousOpPredefinie, tiers), offsetof(OperationAuto, tiers),
    offsetof(LibelleTelematique, tiers), kNone, kNone, false, false, kORVSelTiers};
const Family kAffaires{&ORVCompteStore::GetAffaires,
    offsetof(Operation, affaire), false, offsetof(SousOperation, affaire),
    {kNone, kNone},
    offsetof(OpPredefinie, affaire), offsetof(SousOpPredefinie, affaire), offsetof(OperationAuto, affaire),
    offsetof(LibelleTelematique, affaire), kNone, kNone, false, false, 0};
// clang-format on

short ReadRef(const void* record, int offset)
{
    // Copies exactly two bytes, so the field at `offset` must be a 16-bit one. The offset must not
    // be kNone: -1 would read from the byte before the record, hence the tests in the callers.
    short value = 0;
    std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
    return value;
}

void WriteRef(void* record, int offset, short value)
{
    // Same precondition as ReadRef: a kNone offset would write outside the record.
    std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

// Whether a record of the set names `id`: the set walked in its order.
template <class T>
bool AnyRecordNames(CPResourceSet& set, int field, short id, int askField = kNone)
{
    // Positions in a set run from 1 to the count, both included. An empty set gives no turn of the
    // loop and the answer false.
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n) {
        T record;
        // A record that cannot be read is passed over, so it never counts as naming the entry.
        if (!set.ReadResource(set.GetNthResource(n, true), &record, sizeof record))
            continue;
        // With the flag set, the reference stored beside it does not count, whatever its value.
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
void RewriteRecords(CPResourceSet& set, int field, short oldID, short newID, int askField = kNone)
{
    // Lets ChangeInRecords call this for each set without testing first: a list with no field in
    // this kind of record leaves the set unread.
    if (field == kNone)
        return;
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n) {
        const short id = set.GetNthResource(n, true);
        T record;
        if (!set.ReadResource(id, &record, sizeof record))
            continue;
        if (askField != kNone && reinterpret_cast<const unsigned char*>(&record)[askField] != 0)
            continue;
        // Compared before anything is written, so records naming other entries are not stored
        // again. With 4 changed to 7, a record holding 4 is rewritten and one holding 5 is left
        // alone.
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
    // These two ids belong to the chequebooks and targets beside the source set, lists that
    // CopyListEntry never copies. Kept, an id such as 3 could name another entry, or none, where
    // the copy lands.
    mode.chequierID = 0;
    mode.virementID = 0;
    std::memset(mode.noCarte, 0, sizeof mode.noCarte);
    std::memset(mode.titulaireCarte, 0, sizeof mode.titulaireCarte);
    mode.expirationCarte = 0;
}
// Chosen for the other record types, which are copied byte for byte. For a Mode the compiler
// prefers the plain overload above, so that one must stay declared before CopyEntry.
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
    // Id 0 stands for no entry, and an id the source set lacks is treated alike: the caller gets 0
    // and `to` is untouched.
    if (fromID == 0 || !from.ResourceExists(fromID))
        return 0;
    unsigned char name[256] = {0};
    from.GetResourceName(fromID, name);
    T record;
    if (!from.ReadResource(fromID, &record, sizeof record))
        return 0;

    short toID = 0;
    // The former name is tried before the current one, so an entry renamed on the source side is
    // renamed here too rather than doubled by a new one.
    if (formerName != nullptr && formerName[0] != 0) {
        const short former = CPFindSameName(to, formerName);
        if (former != 0) {
            // The callback may remove `former`, so its id has to be checked again before it is
            // used. Say `to` holds 4 "Auto" and 7 "Voiture", and the source entry went from "Auto"
            // to "Voiture": the rename merges 4 into 7, 4 no longer exists, and the search by name
            // gives 7.
            rename(former, name);
            // A rename onto another entry's name merges into that entry.
            toID = to.ResourceExists(former) ? former : CPFindSameName(to, name);
        }
    }
    // Reached with 0 when there was no former name, when no entry bears it, or when the rename
    // left nothing under the new name.
    if (toID == 0)
        toID = CPFindSameName(to, name);
    if (toID != 0) {
        if (copyData)
            to.SetResource(toID, &record, sizeof record);
        return toID;
    }
    // Tested only after both searches, so an existing entry is returned even when creation is not
    // wanted.
    if (!create)
        return 0;
    // Done on the local record, so the source entry keeps its own fields.
    CleanCopy(record);
    // The new entry gets an id free in `to`, not the source's, which another entry may already
    // hold there. Callers must store the returned id.
    toID = to.GetUniqueID();
    to.AddResource(toID, name, &record, sizeof record, nullptr);
    return toID;
}

const Family& FamilyOf(ORVReferenceFamily list)
{
    // The returned reference is to a constant that lives as long as the program, so callers may
    // keep it. Any value without a case of its own ends at the deals after the switch, so a new
    // list needs its case here.
    switch (list) {
        case ORVReferenceFamily::Categories: return kCategories;
        case ORVReferenceFamily::Affectations: return kAffectations;
        case ORVReferenceFamily::Modes: return kModes;
        case ORVReferenceFamily::Titres: return kTitres;
        case ORVReferenceFamily::Chequiers: return kChequiers;
        case ORVReferenceFamily::Targets: return kTargets;
        case ORVReferenceFamily::TauxTVA: return kTauxTVA;
        case ORVReferenceFamily::Tiers: return kTiers;
        case ORVReferenceFamily::Affaires: break;
    }
    return kAffaires;
}

bool OperationNames(const Family& family, const Operation& op, short id)
{
    // The isATitre test comes first and matters only for the securities. The list must have an
    // operation field: both callers leave before this when it is kNone.
    return (!family.titreOnly || op.isATitre != 0) && ReadRef(&op, family.operation) == id;
}

// The copy of one list's entry with its record type; lists that are never
// copied copy nothing.
template <class Rename>
short CopyListEntry(ORVReferenceFamily list, CPResourceSet& from, short fromID, CPResourceSet& to,
                    const unsigned char* formerName, bool create, bool copyData, Rename rename)
{
    // The record type fixes how many bytes are read and stored, so each case must name the type
    // its set really holds. Securities, chequebooks and targets give 0, the same answer as an
    // entry not found.
    switch (list) {
        case ORVReferenceFamily::Categories:
            return CopyEntry<Categorie>(from, fromID, to, formerName, create, copyData, rename);
        case ORVReferenceFamily::Affectations:
            return CopyEntry<Affectation>(from, fromID, to, formerName, create, copyData, rename);
        case ORVReferenceFamily::Modes: return CopyEntry<Mode>(from, fromID, to, formerName, create, copyData, rename);
        case ORVReferenceFamily::TauxTVA:
            return CopyEntry<TauxTVA>(from, fromID, to, formerName, create, copyData, rename);
        case ORVReferenceFamily::Tiers:
            return CopyEntry<UserTiers>(from, fromID, to, formerName, create, copyData, rename);
        case ORVReferenceFamily::Affaires:
            return CopyEntry<UserAffaire>(from, fromID, to, formerName, create, copyData, rename);
        case ORVReferenceFamily::Titres:
        case ORVReferenceFamily::Chequiers:
        case ORVReferenceFamily::Targets: break;
    }
    return 0;
}

}  // namespace

CPResourceSet& ORVReferenceLists::Set(ORVReferenceFamily list) const
{
    // FamilyOf gives the getter, which is then called on this object's store; the outer
    // parentheses are needed because a call binds tighter than `.*`.
    return (mStore.*FamilyOf(list).set)();
}

bool ORVReferenceLists::ListOfSetType(unsigned int setType, ORVReferenceFamily* list)
{
    // The types are four-character constants, so 'TVA ' needs its trailing space. For an unknown
    // type `*list` is left as it was, and the caller must test the result before using it.
    switch (setType) {
        case 'CATE': *list = ORVReferenceFamily::Categories; return true;
        case 'AFFE': *list = ORVReferenceFamily::Affectations; return true;
        case 'MODE': *list = ORVReferenceFamily::Modes; return true;
        case 'TITR': *list = ORVReferenceFamily::Titres; return true;
        case 'CHQS': *list = ORVReferenceFamily::Chequiers; return true;
        case 'DEST': *list = ORVReferenceFamily::Targets; return true;
        case 'TVA ': *list = ORVReferenceFamily::TauxTVA; return true;
        case 'CLFO': *list = ORVReferenceFamily::Tiers; return true;
        case 'AFFA': *list = ORVReferenceFamily::Affaires; return true;
        default: return false;
    }
}

bool ORVReferenceLists::IsUsed(ORVReferenceFamily list, short id, unsigned char* where)
{
    const Family& family = FamilyOf(list);
    // Comes before the test of the id, so that `where` is filled whatever the answer.
    mStore.GetName(where);
    if (id == 0)
        return false;
    // The smaller sets are looked at first, and a hit there saves the walk over the operations.
    // Lists without this flag, such as categories, are judged by operations and split lines alone.
    if (family.usedByRecords) {
        if (family.mode != kNone && AnyRecordNames<Mode>(mStore.GetModes(), family.mode, id, family.modeAsk))
            return true;
        if (family.opAuto != kNone && AnyRecordNames<OperationAuto>(mStore.GetOpAutomatiques(), family.opAuto, id))
            return true;
        if (family.opPred != kNone && AnyRecordNames<OpPredefinie>(mStore.GetOpPredefinies(), family.opPred, id))
            return true;
    }
    // Chequebooks end here: their modes have already been looked at, and ReadRef could not take
    // the kNone offset.
    if (family.operation == kNone)
        return false;
    Operation op;
    unsigned int position = 0;
    for (bool more = mStore.GetFirstOperation(&op, &position); more; more = mStore.GetNextOperation(&op, &position)) {
        if (OperationNames(family, op, id))
            return true;
        // The split lines are read only when the list has a field in them and the operation counts
        // at least one, which spares a second walk for most lists' plain operations.
        if (family.sousOp == kNone || op.sousOpsNbr <= 0)
            continue;
        const auto number = static_cast<unsigned int>(op.header.dataID);
        SousOperation line;
        unsigned int linePosition = 0;
        for (bool line_more = mStore.GetFirstSousOperation(number, &line, &linePosition); line_more;
             line_more = mStore.GetNextSousOperation(number, &line, &linePosition))
            if (ReadRef(&line, family.sousOp) == id)
                return true;
    }
    return false;
}

std::vector<ORVReferenceChange> ORVReferenceLists::GatherChange(ORVReferenceFamily list, short oldID, short newID)
{
    const Family& family = FamilyOf(list);
    std::vector<ORVReferenceChange> pending;
    if (family.operation == kNone)
        return pending;
    Operation op;
    unsigned int position = 0;
    for (bool more = mStore.GetFirstOperation(&op, &position); more; more = mStore.GetNextOperation(&op, &position)) {
        ORVReferenceChange entry;
        // Kept so that Change can read and store the operation again after the walk. Change relies
        // on the positions staying valid while it stores the earlier entries.
        entry.position = position;
        entry.changed = OperationNames(family, op, oldID);
        // The operation is copied only when its own reference changes. With `changed` false,
        // `stored` holds nothing read from the store and must not be used.
        if (entry.changed)
            entry.stored = op;
        // Looked at even when the operation itself does not match: a split line can name `oldID`
        // under an operation that names another entry. Such an entry has `changed` false and a
        // non-empty `lines`.
        if (family.sousOp != kNone && op.sousOpsNbr > 0) {
            const auto number = static_cast<unsigned int>(op.header.dataID);
            SousOperation line;
            unsigned int linePosition = 0;
            for (bool line_more = mStore.GetFirstSousOperation(number, &line, &linePosition); line_more;
                 line_more = mStore.GetNextSousOperation(number, &line, &linePosition))
                if (ReadRef(&line, family.sousOp) == oldID)
                    entry.lines.push_back(linePosition);
        }
        if (entry.changed || !entry.lines.empty())
            pending.push_back(std::move(entry));
    }
    return pending;
}

void ORVReferenceLists::SetReference(ORVReferenceFamily list, Operation& op, short id) const
{
    // Not for chequebooks, whose operation offset is kNone. Change meets this because it calls
    // here only for gathered operations, and that list gathers none.
    WriteRef(&op, FamilyOf(list).operation, id);
}

void ORVReferenceLists::SetReference(ORVReferenceFamily list, SousOperation& line, short id) const
{
    // Only for lists with a split line field: not for modes, securities, chequebooks or targets.
    // For those GatherChange leaves `lines` empty, so Change never comes here.
    WriteRef(&line, FamilyOf(list).sousOp, id);
}

bool ORVReferenceLists::InDefaults(ORVReferenceFamily list) const
{
    // Looks at the first slot only, so a list with a single default field must have it there and
    // kNone in the second.
    return FamilyOf(list).defaults[0] != kNone;
}

bool ORVReferenceLists::ChangeDefaults(ORVReferenceFamily list, ORVCompteDefaultValues& values, short oldID,
                                       short newID) const
{
    bool changed = false;
    // Both slots are tried, with no stop at the first match. For VAT rates with tvaDep 3 and
    // tvaRec 3, changing 3 to 8 rewrites both; with 3 and 5, only tvaDep becomes 8.
    for (int field : FamilyOf(list).defaults)
        if (field != kNone && ReadRef(&values, field) == oldID) {
            WriteRef(&values, field, newID);
            changed = true;
        }
    return changed;
}

void ORVReferenceLists::ChangeInRecords(ORVReferenceFamily list, short oldID, short newID)
{
    const Family& family = FamilyOf(list);
    RewriteRecords<OpPredefinie>(mStore.GetOpPredefinies(), family.opPred, oldID, newID);
    RewriteRecords<SousOpPredefinie>(mStore.GetSousOpPredefinies(), family.sousOpPred, oldID, newID);
    RewriteRecords<OperationAuto>(mStore.GetOpAutomatiques(), family.opAuto, oldID, newID);
    RewriteRecords<LibelleTelematique>(mStore.GetLibelles(), family.libelle, oldID, newID);
    // Passing kNone as the flag offset turns the flag test off, so chequebook changes reach the
    // modes that ask as well. For targets the flag offset is passed and those modes are skipped.
    // For lists with no field in modes the call returns at once.
    RewriteRecords<Mode>(mStore.GetModes(), family.mode, oldID, newID,
                         family.modeChangeIgnoresAsk ? kNone : family.modeAsk);
}

bool ORVReferenceLists::PlanRename(ORVReferenceFamily list, short id, const unsigned char* newName,
                                   unsigned char* oldName, unsigned char* name, short* into) const
{
    CPResourceSet& set = Set(list);
    *into = 0;
    oldName[0] = 0;
    // On this path `oldName` is empty and `*into` is 0, but `name` has not been written: callers
    // must not read it after false.
    if (newName == nullptr || newName[0] == 0 || !set.ResourceExists(id))
        return false;
    set.GetResourceName(id, oldName);
    CPStrCopy(newName, name);
    const short existing = CPFindSameName(set, name);
    // Both tests are needed. If the search finds the entry itself but the bytes differ, say "auto"
    // to become "Auto", this is still a rename: `*into` stays 0 and the new spelling is stored.
    if (existing == id && CPSameBytes(oldName, name))
        return false;
    if (existing != 0 && existing != id) {
        // The selections name the entry that stays, as it is spelt.
        set.GetResourceName(existing, name);
        *into = existing;
    }
    return true;
}

// Does nothing for lists with no selection subject. The inner calls need their leading `::`, since
// without it the name would find this member instead of the free function.
void ORVReferenceLists::RenameInSelections(ORVReferenceFamily list, const unsigned char* oldName,
                                           const unsigned char* name)
{
    const short subject = FamilyOf(list).selectionSubject;
    if (subject == 0)
        return;
    ::RenameInSelections(mStore.GetFilters(), subject, oldName, name);
    ::RenameInSelections(mStore.GetSelections(), subject, oldName, name);
}

// Changes and renames, stored through the account

namespace {

// "Problème de lecture du compte !": a record the walk has just met cannot
// be read again.
constexpr short kCompteReadError = 12;

}  // namespace

void ORVReferenceLists::Change(ORVReferenceFamily list, short oldID, short newID, ORVCompteStoring& storing)
{
    // Besides sparing work, this makes the order in Rename matter: once the entry is removed from
    // its set, a change of its references would do nothing.
    if (oldID == newID || !Set(list).ResourceExists(oldID))
        return;
    const std::vector<ORVReferenceChange> pending = GatherChange(list, oldID, newID);
    // This first pass only checks. It works on copies, so a refusal thrown for a later operation
    // comes before any has been stored.
    for (const ORVReferenceChange& entry : pending) {
        if (!entry.changed)
            continue;
        Operation changed = entry.stored;
        SetReference(list, changed, newID);
        // The rule is given the operation both as read and as it would become, so the reference
        // has to be set in the copy beforehand.
        if (!storing.CanModifyOperation(entry.stored, changed))
            throw ORVOperationBookkeeping::LockedError(kORVLockedModify, entry.stored);
    }
    for (const ORVReferenceChange& entry : pending) {
        Operation op;
        if (entry.changed) {
            // Read again from the store rather than taken from `entry.stored`, so the write starts
            // from the record as it now stands. If the read fails, the exception leaves the
            // remaining operations, the defaults and the other sets unvisited.
            if (!mStore.GetOperation(entry.position, &op))
                throw CPException(kORVCompteErrorsList, kCompteReadError);
            SetReference(list, op, newID);
            storing.ModifyOperation(entry.position, op);
        }
        for (unsigned int linePosition : entry.lines) {
            SousOperation line;
            if (!mStore.GetSousOperation(linePosition, &line))
                throw CPException(kORVCompteErrorsList, kCompteReadError);
            SetReference(list, line, newID);
            // Takes the position of the parent operation as well as the line's own. The parent,
            // when it changes, has been stored just before.
            storing.ModifySousOperation(entry.position, line, linePosition);
        }
    }
    if (InDefaults(list)) {
        ORVCompteDefaultValues values;
        storing.GetDefaultValues(&values);
        // The defaults are stored only when one of them named `oldID`.
        if (ChangeDefaults(list, values, oldID, newID))
            storing.SetDefaultValues(values);
    }
    // Comes last, so a locked operation or a failed read stops the change before these sets are
    // touched.
    ChangeInRecords(list, oldID, newID);
}

void ORVReferenceLists::Rename(ORVReferenceFamily list, short id, const unsigned char* newName,
                               ORVCompteStoring& storing)
{
    unsigned char oldName[256] = {0};
    unsigned char name[256] = {0};
    short into = 0;
    // All three outputs are settled before anything is written. After false there is nothing to
    // do, not even in the selections.
    if (!PlanRename(list, id, newName, oldName, name, &into))
        return;
    if (into != 0) {
        // References must move before the entry is removed: Change returns at once when the set
        // lacks `id`, and they would go on naming a missing entry. If Change throws, the entry is
        // still there. Renaming 4 to a name borne by 7 runs Change from 4 to 7, then removes 4.
        Change(list, id, into, storing);
        Set(list).RemoveResource(id);
    } else {
        Set(list).SetResourceName(id, name);
    }
    // Reached only once the rename or merge has gone through. After a merge `name` is the spelling
    // of the entry that stays, so the selections name an existing entry.
    RenameInSelections(list, oldName, name);
}

short ORVReferenceLists::CopyIn(ORVReferenceFamily list, CPResourceSet& from, short fromID,
                                const unsigned char* formerName, bool create, bool copyData,
                                const std::function<void(short, const unsigned char*)>& rename)
{
    // `rename` is called only when `formerName` matches an entry of the account, and must then
    // hold a function: calling an empty std::function throws.
    return CopyListEntry(list, from, fromID, Set(list), formerName, create, copyData, rename);
}

short ORVReferenceLists::CopyOut(ORVReferenceFamily list, short id, CPResourceSet& to, bool create, bool copyData)
{
    // With a null former name the rename step is never entered; the empty lambda only fills the
    // parameter. The entry in `to` is therefore found by its current name alone.
    return CopyListEntry(list, Set(list), id, to, nullptr, create, copyData, [](short, const unsigned char*) {});
}
