// The account's operations and split lines: their bookkeeping, the lock
// rules and the card outstanding amount, which its bookkeeping role
// (ORVOperationBookkeeping) holds; finding records and showing an
// operation in the register. The abstract account holds no record: its
// reads answer that there is none; the file class's storing operations call
// the bookkeeping here.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVOperationBookkeeping.h"
#include "app/records/ORVCompteRecords.h"

// Lock rules

void ORVCompte::SetLockDate(CPDate date)
{
    mBookkeeping->LockDateChanged(date);
}

bool ORVCompte::CanAddOperation(const Operation& op) const
{
    return ORVOperationBookkeeping::CanAdd(op, GetLockDate());
}

bool ORVCompte::CanDeleteOperation(const Operation& op) const
{
    return CanAddOperation(op);
}

bool ORVCompte::CanModifyOperation(const Operation& stored, const Operation& changed) const
{
    return ORVOperationBookkeeping::CanModify(stored, changed, GetLockDate());
}

CPException ORVCompte::LockedOperationError(short entry, const Operation& op)
{
    return ORVOperationBookkeeping::LockedError(entry, op);
}

// Bookkeeping of operations

void ORVCompte::AddOperation(Operation& op, unsigned int* position, bool)
{
    mBookkeeping->Added(op, position);
}

// The stored operation is read and the three-argument form called.
void ORVCompte::ModifyOperation(unsigned int position, Operation& changed)
{
    Operation stored;
    if (GetOperation(position, &stored))
        ModifyOperation(position, stored, changed);
}

void ORVCompte::ModifyOperation(unsigned int position, Operation& stored, Operation& changed)
{
    mBookkeeping->Modified(position, stored, changed);
}

// The stored operation is read and the two-argument form called; the
// storage calls it before it marks the record deleted. With `keepResources`
// the storage leaves the note and enclosure resources in place (an undoable
// deletion brings them back); otherwise it removes them
// (KillRecordResources).
void ORVCompte::DeleteOperation(unsigned int position, bool)
{
    Operation stored;
    if (GetOperation(position, &stored))
        DeleteOperation(position, stored);
}

void ORVCompte::DeleteOperation(unsigned int position, Operation& stored)
{
    mBookkeeping->Deleted(position, stored);
}

void ORVCompte::GetEditionTotal(ExtMontant* total) const
{
    *total = mBookkeeping->EditionTotal();
}

void ORVCompte::ClearEditionTotal()
{
    mBookkeeping->EditionTotal().Clear();
}

void ORVCompte::GetPointageTotal(ExtMontant* total) const
{
    *total = mBookkeeping->PointageTotal();
}

void ORVCompte::ClearPointageTotal()
{
    mBookkeeping->PointageTotal().Clear();
}

ExtMontant& ORVCompte::EditionTotal()
{
    return mBookkeeping->EditionTotal();
}

ExtMontant& ORVCompte::PointageTotal()
{
    return mBookkeeping->PointageTotal();
}

// Bookkeeping of split lines

void ORVCompte::AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition)
{
    mBookkeeping->LineAdded(opPosition, line, linePosition);
}

void ORVCompte::ModifySousOperation(unsigned int opPosition, SousOperation& changed, unsigned int linePosition)
{
    mBookkeeping->LineModified(opPosition, changed, linePosition);
}

void ORVCompte::DeleteSousOperation(unsigned int opPosition, unsigned int linePosition, bool)
{
    mBookkeeping->LineDeleted(opPosition, linePosition);
}

bool ORVCompte::GetFirstSousOperation(Operation& op, SousOperation* line, unsigned int* linePosition)
{
    return GetFirstSousOperation(static_cast<unsigned int>(op.header.dataID), line, linePosition);
}

bool ORVCompte::GetNextSousOperation(Operation& op, SousOperation* line, unsigned int* linePosition)
{
    return GetNextSousOperation(static_cast<unsigned int>(op.header.dataID), line, linePosition);
}

// Finding

// The storage may read the amount alone, and the amounts of several
// operations ahead (0 where none is read); by default they read records.
bool ORVCompte::GetOperationMontant(unsigned int position, double* montant)
{
    return mBookkeeping->ReadMontant(position, montant);
}

void ORVCompte::GetOperationMontants(const std::vector<unsigned int>& positions, std::vector<double>* montants)
{
    montants->assign(positions.size(), 0.0);
    for (std::size_t at = 0; at < positions.size(); ++at)
        GetOperationMontant(positions[at], &(*montants)[at]);
}

bool ORVCompte::FindOperation(unsigned int number, Operation* out, unsigned int* position)
{
    return mBookkeeping->Find(number, out, position);
}

// The split line numbered `lineNumber` of the operation at `opPosition`.
bool ORVCompte::FindSousOperation(unsigned int opPosition, unsigned int lineNumber, SousOperation* out,
                                  unsigned int* linePosition)
{
    Operation op;
    if (!GetOperation(opPosition, &op))
        return false;
    SousOperation line;
    unsigned int at = 0;
    for (bool found = GetFirstSousOperation(op, &line, &at); found; found = GetNextSousOperation(op, &line, &at))
        if (line.header.dataID == lineNumber) {
            if (out)
                *out = line;
            if (linePosition)
                *linePosition = at;
            return true;
        }
    return false;
}

// Showing: the open register (ORVCompteOperationView) stores itself in the
// account while it lives (SetOperationView), null when it goes.

// Shows the register (display 0), then selects and scrolls to the operation
// at `position` in the open register; false without one.
bool ORVCompte::ShowOperation(unsigned int position, bool flag)
{
    DoUserShowListe(0);
    // Showing the register may have opened it.
    return mOperationView && mOperationView->ShowOperation(position, flag);
}

// Card outstanding

bool ORVCompte::IsEncoursCartes(const Operation& op) const
{
    return mBookkeeping->IsEncoursCartes(op);
}

Montant ORVCompte::GetEncoursCartes() const
{
    return mBookkeeping->GetEncoursCartes();
}
