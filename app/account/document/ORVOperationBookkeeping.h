#pragma once
// The bookkeeping of one account's operations and split lines over its
// store: the lock rules, the sums by status, the running totals of the
// edition, of the pointing and of the deferred card debits, and the 'CPTE'
// 6 to 11 and 26 announcements (ORVCompteMessages.h).
//
// A stored operation or split line is designated by its position, which
// the storage gives; its number is its header's data id (a split line
// carries its operation's number). The file class stores: each of its
// storing operations checks the lock rule (a refusal is thrown as
// LockedError and nothing is written), writes the record and then has the
// change booked here, which keeps the sums and the running totals and
// announces it. The running totals are kept by each change, never by
// walking the operations again; only the card total is computed once, on
// its first read, and again after any change of the payment modes.

#include "app/records/ORVMontant.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"

struct Operation;
struct SousOperation;
class ORVCompteStore;

class ORVOperationBookkeeping {
public:
    // Neither is owned; `account` announces the changes.
    ORVOperationBookkeeping(ORVCompteStore& store, CPBroadcaster& account) : mStore(store), mAccount(account) {}
    ORVOperationBookkeeping(const ORVOperationBookkeeping&) = delete;
    ORVOperationBookkeeping& operator=(const ORVOperationBookkeeping&) = delete;

    // The lock rules under `lockDate` (0: none), by calendar day: a date on
    // or before the lock date is locked; an operation not yet pointed
    // (pointing date 0) is locked by its date alone. An operation is added
    // or removed only when its date and any pointing date are after the
    // lock date. A change moving a date or pointing date from or to a
    // locked day is refused; a locked operation keeps its amounts and VAT
    // rate, every other field may change.
    static bool CanAdd(const Operation& op, CPDate lockDate);
    static bool CanModify(const Operation& stored, const Operation& changed, CPDate lockDate);
    // The refusal a storing operation throws: entry `entry` of list 351
    // (kORVLockedAdd, kORVLockedModify, kORVLockedDelete) naming the label.
    static CPException LockedError(short entry, const Operation& op);
    // Announces 26 once the file class has stored the new lock date.
    void LockDateChanged(CPDate date);

    // An operation just stored at `*position` (none when null), changed
    // from `stored` to `changed`, or about to be marked deleted: the sums
    // by status, the edition, pointing and card totals, then 6, 7 or 8.
    void Added(Operation& op, unsigned int* position);
    void Modified(unsigned int position, Operation& stored, Operation& changed);
    void Deleted(unsigned int position, Operation& stored);
    // Split lines touch no sum. Adding and deleting announce 9 and 11 after
    // the storage has written; a change announces 10 before the storage
    // writes it, with the line still stored.
    void LineAdded(unsigned int opPosition, SousOperation& line, unsigned int* linePosition);
    void LineModified(unsigned int opPosition, SousOperation& changed, unsigned int linePosition);
    void LineDeleted(unsigned int opPosition, unsigned int linePosition);

    // The amount of the operation at `position` read from its record; false
    // when no live record is there.
    bool ReadMontant(unsigned int position, double* montant);
    // The first operation numbered `number`, in the storage's order; false,
    // the outputs untouched (either may be null), when none (number 0
    // never matches).
    bool Find(unsigned int number, Operation* out, unsigned int* position);

    // Whether a live operation counts in the card outstanding total: a
    // committed, non-zero amount on a card mode ("Carte de crédit" or
    // "Carte magasin") of the account whose debit is deferred.
    bool IsEncoursCartes(const Operation& op) const;
    // The deferred card debits not yet pointed, as a positive amount (0 when
    // the card credits exceed them).
    Montant GetEncoursCartes() const;

    // The totals of the operations added, changed or deleted (and of the
    // pointed ones) since they were last cleared.
    ExtMontant& EditionTotal() { return mEditionTotal; }
    ExtMontant& PointageTotal() { return mPointageTotal; }

private:
    // The running totals of an operation that comes (`add`) or goes.
    void Book(const Operation& op, bool add);

    ORVCompteStore& mStore;
    CPBroadcaster& mAccount;
    ExtMontant mEditionTotal;
    ExtMontant mPointageTotal;
    mutable bool mEncoursCartesValid = false;
    mutable double mEncoursCartes = 0.0;
    // Drops the card outstanding total when the payment modes change.
    class ModesListener : public CPListener {
    public:
        explicit ModesListener(const ORVOperationBookkeeping& owner) : mOwner(owner) {}
        void ListenTo(CPBroadcaster*, unsigned int, unsigned int, void*) override
        {
            mOwner.mEncoursCartesValid = false;
        }

    private:
        const ORVOperationBookkeeping& mOwner;
    };
    mutable ModesListener mModesListener{*this};
};
