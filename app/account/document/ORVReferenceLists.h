#pragma once
// The account's copies of its reference lists (categories, assignments,
// payment modes, securities, chequebooks, transfer targets, VAT rates, third
// parties, deals), as its store holds them. They are tied to the group's and
// to other accounts' by name only (CPFindSameName), never by id. Each walk
// over the operations is one pass, each operation's split lines read by its
// number.
//
// These members read and write the store's records only, except a change
// and a rename, which store the operations and split lines they rewrite
// through the account's storing path (ORVCompteStoring.h), which applies
// its lock rule and keeps its running totals: every operation to store is
// checked before anything is written, so a refusal stops the change first.
// Storage failures reach the caller.

#include <functional>
#include <vector>

#include "app/records/ORVOperation.h"

class CPResourceSet;
class ORVCompteStore;
class ORVCompteStoring;
struct ORVCompteDefaultValues;

// The nine lists.
enum class ORVReferenceFamily : unsigned char {
    Categories,
    Affectations,
    Modes,
    Titres,
    Chequiers,
    Targets,
    TauxTVA,
    Tiers,
    Affaires
};

// An operation that a change of references stores again: the operation as
// it was read (when its own reference changes) and the positions of its
// split lines to store.
struct ORVReferenceChange {
    unsigned int position = 0;
    bool changed = false;
    Operation stored;
    std::vector<unsigned int> lines;
};

class ORVReferenceLists {
public:
    // Not owned.
    explicit ORVReferenceLists(ORVCompteStore& store) : mStore(store) {}
    ORVReferenceLists(const ORVReferenceLists&) = delete;
    ORVReferenceLists& operator=(const ORVReferenceLists&) = delete;

    // The store's set of the list.
    CPResourceSet& Set(ORVReferenceFamily list) const;
    // The list of a set type ('CATE', 'AFFE', 'MODE', 'TITR', 'CHQS', 'DEST',
    // 'TVA ', 'CLFO', 'AFFA'); false for another type.
    static bool ListOfSetType(unsigned int setType, ORVReferenceFamily* list);

    // Whether an operation or split line (a payment mode, a scheduled or
    // predefined operation for the lists that say so) names the entry; the
    // account's name always goes into `where` (256 bytes). Id 0 is no entry
    // and is never in use. Chequebooks: the payment modes that do not ask
    // for a chequebook and name this one. Targets: the payment modes that do
    // not ask for a target, the scheduled and predefined operations, then the
    // operations.
    bool IsUsed(ORVReferenceFamily list, short id, unsigned char* where);

    // Change: every reference to `oldID` becomes `newID` (operations, split
    // lines, defaults, predefined and scheduled operations, bank label rules,
    // payment modes, as each list holds them). Nothing is done when the set
    // lacks `oldID`; when an operation to change is locked,
    // LockedOperationError (kORVLockedModify) is thrown naming it and nothing
    // at all is changed. Chequebooks: every mode naming `oldID` is rewritten,
    // whether it asks for a chequebook or not.
    //
    // The operations to store, in storage order, each with the positions of
    // its split lines naming `oldID`; nothing is written.
    std::vector<ORVReferenceChange> GatherChange(ORVReferenceFamily list, short oldID, short newID);
    // The list's reference of an operation or split line becomes `id`.
    void SetReference(ORVReferenceFamily list, Operation& op, short id) const;
    void SetReference(ORVReferenceFamily list, SousOperation& line, short id) const;
    // Whether the account's default values refer to entries of the list,
    // and those references to `oldID` becoming `newID` (whether any did).
    bool InDefaults(ORVReferenceFamily list) const;
    bool ChangeDefaults(ORVReferenceFamily list, ORVCompteDefaultValues& values, short oldID, short newID) const;
    // The records of the store's other sets (predefined operations and
    // split lines, scheduled operations, bank label rules, payment modes),
    // each written back only when it changed.
    void ChangeInRecords(ORVReferenceFamily list, short oldID, short newID);

    // Carries out a change: the operations gathered are checked against the
    // lock rule, then each is stored before its split lines, then the
    // defaults and the other sets follow.
    void Change(ORVReferenceFamily list, short oldID, short newID, ORVCompteStoring& storing);

    // Rename: the new name, or, when another entry bears it, every reference
    // moved to that entry and this one removed; the account's saved filters
    // and selections follow the renames of categories, modes and third
    // parties.
    //
    // What renaming `id` to `newName` comes to: false when nothing is to
    // change (no name, no entry, or the same spelling); otherwise the entry's
    // name in `oldName`, the name it takes (the other entry's spelling when
    // it merges into one) in `name`, and that other entry in `*into` (0:
    // none). Both buffers are 256 bytes.
    bool PlanRename(ORVReferenceFamily list, short id, const unsigned char* newName, unsigned char* oldName,
                    unsigned char* name, short* into) const;
    // The saved filters and selections that name the entry follow its name.
    void RenameInSelections(ORVReferenceFamily list, const unsigned char* oldName, const unsigned char* name);
    // Carries out a rename (a merge changes the references through
    // `storing`, as Change does, before the entry goes).
    void Rename(ORVReferenceFamily list, short id, const unsigned char* newName, ORVCompteStoring& storing);

    // The copies of an entry between the group and the account or into
    // another account (categories, assignments, modes, VAT rates, third
    // parties, deals): the id it has there, the entry of the same name (its
    // record overwritten with `copyData`, never in another account), else a
    // new one with `create`, else 0. A mode found by name keeps its record; a mode created anywhere
    // has no chequebook, no transfer target and no card number, holder or
    // expiry.
    //
    // From `from` into the account's set. `formerName` (may be null) names
    // the account's entry that the source entry used to be: that entry takes
    // the source's name through `rename`.
    short CopyIn(ORVReferenceFamily list, CPResourceSet& from, short fromID, const unsigned char* formerName,
                 bool create, bool copyData, const std::function<void(short, const unsigned char*)>& rename);
    // From the account's set into `to`.
    short CopyOut(ORVReferenceFamily list, short id, CPResourceSet& to, bool create, bool copyData);

private:
    ORVCompteStore& mStore;
};
