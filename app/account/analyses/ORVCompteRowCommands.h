#pragma once
// The commands the account's analyses give on the records of their rows
// or columns (categories, assignments): edit, rename, delete and merge,
// each through the set the analysis shows and through the account, so that
// the registers, totals and other analyses follow by their usual notices.
//
// A rename to a name the account already holds (in any of its records of
// that kind, not only those the analysis shows) asks before it merges.
// Merging and deleting move or clear a record's uses before the record
// goes, one record at a time; an error stops there and is reported, the
// records already merged staying whole.

#include <vector>

class CPResourceSet;
class ORVCompte;

// How the commands reach one kind of the account's records.
struct ORVCompteRowKind {
    short messages;  // the string list of its questions (entries 1 to 5)
    CPResourceSet& (ORVCompte::*records)() const;
    bool (ORVCompte::*isUsed)(short id, unsigned char* where);
    void (ORVCompte::*change)(short oldID, short newID);
    void (ORVCompte::*rename)(short id, const unsigned char* name);
    void (ORVCompte::*toBeDeleted)(short id);
};

extern const ORVCompteRowKind kORVCompteCategoriesRows;
extern const ORVCompteRowKind kORVCompteAffectationsRows;

// The set's editor on the record; a record the edit takes out of the set
// (a new kind) simply ends the command, the edit kept.
void ORVEditRowRecord(CPResourceSet& rows, short id);
// Asks the new name (cancel or empty: nothing), asks before merging into a
// record of that name (the record's own name included, which then changes
// nothing), then renames through the account.
void ORVRenameRowRecord(ORVCompte& compte, CPResourceSet& rows, short id, const ORVCompteRowKind& kind);
// A used record is not deleted: the alert names the account. Otherwise
// asks, then clears its remaining uses and removes it.
void ORVDeleteRowRecord(ORVCompte& compte, CPResourceSet& rows, short id, const ORVCompteRowKind& kind);
// Asks which record of the set the others join (cancel: nothing), then
// merges every one of `ids` but the chosen one into it.
void ORVGroupRowRecords(ORVCompte& compte, CPResourceSet& rows, const std::vector<short>& ids,
                        const ORVCompteRowKind& kind);

// Asks the monthly objective of the record `name` ("Objectif mensuel pour
// ^1 (ex: -1000) ?"), the current one written with the group's decimals
// and thousands setting, and evaluates the answer as a formula with the
// standard functions. Kinds of answer: a new objective; cancelled; a
// formula that does not evaluate (`error` holds the evaluator's code).
enum class ORVObjectifAnswer { Evaluated, Cancelled, Invalid };
ORVObjectifAnswer ORVAskObjectif(const unsigned char* name, double* objectif, short* error);
