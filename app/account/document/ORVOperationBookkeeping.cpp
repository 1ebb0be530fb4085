// The lock rules and the bookkeeping of an account's stored changes.

#include "app/account/document/ORVOperationBookkeeping.h"

#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// A date on or before the lock date, by calendar day.
bool IsLockedDay(CPDate date, CPDate lockDate)
{
    return CPCompareDates(date, lockDate, false) <= 0;
}

// A pointing date on or before the lock date. An operation not yet pointed
// (pointing date 0) is locked by its date alone: counting it as pointed
// before every lock date would forbid adding, removing or pointing any new
// operation as soon as a lock date is set.
bool IsPointingDayLocked(CPDate datePointe, CPDate lockDate)
{
    return datePointe != 0 && IsLockedDay(datePointe, lockDate);
}

// One date is enough to lock: with a lock date of 31 March, an operation dated 5 April but pointed
// on 30 March is locked.
bool IsStoredOperationLocked(const Operation& op, CPDate lockDate)
{
    return IsLockedDay(op.date, lockDate) || IsPointingDayLocked(op.datePointe, lockDate);
}

}  // namespace

// Lock rules

bool ORVOperationBookkeeping::CanAdd(const Operation& op, CPDate lockDate)
{
    // The same test serves for adding and for removing, because both change the balance of the day
    // the operation belongs to.
    return lockDate == 0 || !IsStoredOperationLocked(op, lockDate);
}

// The three tests go from narrow to general: a moved date, a moved pointing date, then the amounts
// of an operation that was already locked. Labels and other fields are never compared, so they
// pass.
bool ORVOperationBookkeeping::CanModify(const Operation& stored, const Operation& changed, CPDate lockDate)
{
    if (lockDate == 0)
        return true;
    // An unchanged date skips this test, otherwise a locked operation could not even have its
    // label edited.
    if (stored.date != changed.date && (IsLockedDay(stored.date, lockDate) || IsLockedDay(changed.date, lockDate)))
        return false;
    // Pointing date 0 never counts as locked. Pointing a locked operation on a day after the lock
    // date therefore passes here, while clearing a locked pointing date is refused through the
    // stored value.
    if (stored.datePointe != changed.datePointe &&
        (IsPointingDayLocked(stored.datePointe, lockDate) || IsPointingDayLocked(changed.datePointe, lockDate)))
        return false;
    // Testing the stored state is enough: a change that brings an unlocked operation onto a locked
    // day has already been refused above.
    if (!IsStoredOperationLocked(stored, lockDate))
        return true;
    // A locked operation keeps its amounts (a NaN never equals) and VAT rate.
    const double montant = stored.montant, montantTva = stored.montantTva;
    const double montantSousOp = stored.montantSousOp, montantTvaSousOp = stored.montantTvaSousOp;
    return montant == changed.montant && montantTva == changed.montantTva && montantSousOp == changed.montantSousOp &&
           montantTvaSousOp == changed.montantTvaSousOp && stored.tva == changed.tva;
}

// Builds the exception and returns it; the throw is left to the caller.
CPException ORVOperationBookkeeping::LockedError(short entry, const Operation& op)
{
    unsigned char message[256];
    CPStrGet(kORVCompteErrorsList, entry, message);
    unsigned char label[256];
    // The label is a length-prefixed string, so its field holds one character less than its size.
    CPStrCopy(op.libelle, label, static_cast<short>(sizeof op.libelle - 1));
    CPStrInsertVar(message, 1, label);
    return CPException(message);
}

void ORVOperationBookkeeping::LockDateChanged(CPDate date)
{
    // Listeners get the address of this parameter, which is valid only until the call returns.
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteLockDateChanged, &date);
}

// Operations

void ORVOperationBookkeeping::Book(const Operation& op, bool add)
{
    // Both branches apply the same tests, so removing an operation takes out what adding it put
    // in, as long as its status, mode and amount are those it was booked with.
    const double montant = op.montant;
    if (add) {
        mEditionTotal += montant;
        if (op.status == kOpPointee)
            mPointageTotal += montant;
        // This also runs while the card total is not valid; GetEncoursCartes then replaces the
        // value on its next read.
        if (IsEncoursCartes(op))
            mEncoursCartes += montant;
    } else {
        mEditionTotal -= montant;
        if (op.status == kOpPointee)
            mPointageTotal -= montant;
        if (IsEncoursCartes(op))
            mEncoursCartes -= montant;
    }
}

// The broadcast comes last, so that listeners asking for the sums or the running totals find the
// new operation counted.
void ORVOperationBookkeeping::Added(Operation& op, unsigned int* position)
{
    MontantSet sums;
    mStore.GetSumsValues(&sums);
    sums.Add(op.status, op.montant);
    mStore.SetSumsValues(sums);
    Book(op, true);
    // Without a position the listeners receive 0; the last member is null because there is no
    // second state to compare.
    ORVCompteModuleOperation data{position ? *position : 0u, &op, nullptr};
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteOperationAdded, &data);
}

// Takes the old state out and puts the new one in. A pointed operation going from -50 to -80 adds
// 50, then -80, to its status: a net change of -30.
void ORVOperationBookkeeping::Modified(unsigned int position, Operation& stored, Operation& changed)
{
    MontantSet sums;
    mStore.GetSumsValues(&sums);
    // Deleting has already taken the amount out of the sums, so a stored record marked deleted
    // must not be taken out twice.
    if (!stored.header.deleted)
        sums.Add(stored.status, -stored.montant);
    if (!changed.header.deleted)
        sums.Add(changed.status, changed.montant);
    mStore.SetSumsValues(sums);
    Book(changed, true);
    Book(stored, false);
    ORVCompteModuleOperation data{position, &stored, &changed};
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &data);
}

// The caller still holds the full record here; its amount and status are needed to reverse what
// Added booked.
void ORVOperationBookkeeping::Deleted(unsigned int position, Operation& stored)
{
    MontantSet sums;
    mStore.GetSumsValues(&sums);
    sums.Add(stored.status, -stored.montant);
    mStore.SetSumsValues(sums);
    Book(stored, false);
    ORVCompteModuleOperation data{position, &stored, nullptr};
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteOperationDeleted, &data);
}

// Split lines

void ORVOperationBookkeeping::LineAdded(unsigned int opPosition, SousOperation& line, unsigned int* linePosition)
{
    // The parent operation is read back for the listeners into a copy that lives for this call.
    Operation op;
    mStore.GetOperation(opPosition, &op);
    ORVCompteModuleSousOperation data{opPosition, &op, linePosition ? *linePosition : 0u, &line, nullptr};
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteSousOpAdded, &data);
}

void ORVOperationBookkeeping::LineModified(unsigned int opPosition, SousOperation& changed, unsigned int linePosition)
{
    Operation op;
    mStore.GetOperation(opPosition, &op);
    // The old line exists only in the store at this point. Called after the write, this would read
    // the new line and listeners would see no difference.
    SousOperation stored;
    mStore.GetSousOperation(linePosition, &stored);
    ORVCompteModuleSousOperation data{opPosition, &op, linePosition, &stored, &changed};
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteSousOpModified, &data);
}

void ORVOperationBookkeeping::LineDeleted(unsigned int opPosition, unsigned int linePosition)
{
    Operation op;
    mStore.GetOperation(opPosition, &op);
    SousOperation stored;
    mStore.GetSousOperation(linePosition, &stored);
    ORVCompteModuleSousOperation data{opPosition, &op, linePosition, &stored, nullptr};
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteSousOpDeleted, &data);
}

// Finding

bool ORVOperationBookkeeping::ReadMontant(unsigned int position, double* montant)
{
    // The record is read into a local, so a failed read leaves *montant untouched.
    Operation op;
    if (!mStore.GetOperation(position, &op))
        return false;
    *montant = op.montant;
    return true;
}

// Walks the operations one by one, so its cost grows with their number; use a position instead
// when one is known.
bool ORVOperationBookkeeping::Find(unsigned int number, Operation* out, unsigned int* position)
{
    if (number == 0)
        return false;
    Operation op;
    unsigned int at = 0;
    for (bool found = mStore.GetFirstOperation(&op, &at); found; found = mStore.GetNextOperation(&op, &at))
        if (op.header.dataID == number) {
            if (out)
                *out = op;
            if (position)
                *position = at;
            return true;
        }
    return false;
}

// Card outstanding

bool ORVOperationBookkeeping::IsEncoursCartes(const Operation& op) const
{
    // Amounts within 0.0001 of zero are rounding residue: 0.00005 does not count, 0.01 does.
    const double montant = op.montant;
    if (op.status != kOpEngagee || op.mode == 0 || (montant > -0.0001 && montant < 0.0001))
        return false;
    Mode mode;
    // An operation whose mode can no longer be read is left out of the total.
    if (!mStore.GetModes().ReadResource(op.mode, &mode, sizeof mode))
        return false;
    return (mode.type == kModeCarteCredit || mode.type == kModeCarteMagasin) && mode.debitModeType.Enabled &&
           mode.debitModeType.ModeType == kModeTypeDiffered;
}

Montant ORVOperationBookkeeping::GetEncoursCartes() const
{
    if (!mEncoursCartesValid) {
        // Kept valid until the payment modes change.
        mStore.GetModes().AddListener(&mModesListener, true);
        // Summed in a local first: if the walk throws, the valid flag stays false and the next
        // read starts again.
        double total = 0;
        Operation op;
        unsigned int position = 0;
        for (bool found = mStore.GetFirstOperation(&op, &position); found;
             found = mStore.GetNextOperation(&op, &position))
            if (IsEncoursCartes(op))
                total += op.montant;
        mEncoursCartes = total;
        mEncoursCartesValid = true;
    }
    // Debits are negative: a total of -120 is returned as 120, and one of 30 as 0.
    return mEncoursCartes < 0 ? -mEncoursCartes : 0.0;
}
