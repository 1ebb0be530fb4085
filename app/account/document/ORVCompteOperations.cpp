// The account's rules on operations and split lines: the lock date, the
// bookkeeping of every stored change (sums by status, edition, pointing and
// card totals), the 'CPTE' 6 to 11 and 26 announcements, finding records
// and the card outstanding amount; showing an operation in the register.

#include "app/account/document/ORVCompte.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// A date on or before the lock date, by calendar day.
bool IsLocked(CPDate date, CPDate lockDate)
{
    return CPCompareDates(date, lockDate, false) <= 0;
}

// A pointing date on or before the lock date. An operation not yet pointed
// (pointing date 0) is locked by its date alone: counting it as pointed
// before every lock date would forbid adding, removing or pointing any new
// operation as soon as a lock date is set.
bool IsPointeLocked(CPDate datePointe, CPDate lockDate)
{
    return datePointe != 0 && IsLocked(datePointe, lockDate);
}

bool IsOperationLocked(const Operation& op, CPDate lockDate)
{
    return IsLocked(op.date, lockDate) || IsPointeLocked(op.datePointe, lockDate);
}

}  // namespace

// Lock rules

void ORVCompte::SetLockDate(CPDate date)
{
    BroadcastMessage(kORVCompteMessage, kORVCompteLockDateChanged, &date);
}

bool ORVCompte::CanAddOperation(const Operation& op) const
{
    const CPDate lockDate = GetLockDate();
    return lockDate == 0 || !IsOperationLocked(op, lockDate);
}

bool ORVCompte::CanDeleteOperation(const Operation& op) const
{
    return CanAddOperation(op);
}

bool ORVCompte::CanModifyOperation(const Operation& stored, const Operation& changed) const
{
    const CPDate lockDate = GetLockDate();
    if (lockDate == 0)
        return true;
    if (stored.date != changed.date && (IsLocked(stored.date, lockDate) || IsLocked(changed.date, lockDate)))
        return false;
    if (stored.datePointe != changed.datePointe &&
        (IsPointeLocked(stored.datePointe, lockDate) || IsPointeLocked(changed.datePointe, lockDate)))
        return false;
    if (!IsOperationLocked(stored, lockDate))
        return true;
    // A locked operation keeps its amounts (a NaN never equals) and VAT rate.
    const double montant = stored.montant, montantTva = stored.montantTva;
    const double montantSousOp = stored.montantSousOp, montantTvaSousOp = stored.montantTvaSousOp;
    return montant == changed.montant && montantTva == changed.montantTva && montantSousOp == changed.montantSousOp &&
           montantTvaSousOp == changed.montantTvaSousOp && stored.tva == changed.tva;
}

CPException ORVCompte::LockedOperationError(short entry, const Operation& op)
{
    unsigned char message[256];
    CPStrGet(kORVCompteErrorsList, entry, message);
    unsigned char label[256];
    CPStrCopy(op.libelle, label, static_cast<short>(sizeof op.libelle - 1));
    CPStrInsertVar(message, 1, label);
    return CPException(message);
}

// Bookkeeping of operations

void ORVCompte::AddOperation(Operation& op, unsigned int* position, bool)
{
    const double montant = op.montant;
    MontantSet sums;
    GetSumsValues(&sums);
    sums.Add(op.status, montant);
    SetSumsValues(sums);
    mEditionTotal += montant;
    if (op.status == kOpPointee)
        mPointageTotal += montant;
    if (IsEncoursCartes(op))
        mEncoursCartes += montant;
    ORVCompteModuleOperation data{position ? *position : 0u, &op, nullptr};
    BroadcastMessage(kORVCompteMessage, kORVCompteOperationAdded, &data);
}

void ORVCompte::ModifyOperation(unsigned int position, Operation& changed)
{
    Operation stored;
    if (GetOperation(position, &stored))
        ModifyOperation(position, stored, changed);
}

void ORVCompte::ModifyOperation(unsigned int position, Operation& stored, Operation& changed)
{
    const double oldMontant = stored.montant, newMontant = changed.montant;
    MontantSet sums;
    GetSumsValues(&sums);
    if (!stored.header.deleted)
        sums.Add(stored.status, -oldMontant);
    if (!changed.header.deleted)
        sums.Add(changed.status, newMontant);
    SetSumsValues(sums);
    mEditionTotal += newMontant;
    if (changed.status == kOpPointee)
        mPointageTotal += newMontant;
    if (IsEncoursCartes(changed))
        mEncoursCartes += newMontant;
    mEditionTotal -= oldMontant;
    if (stored.status == kOpPointee)
        mPointageTotal -= oldMontant;
    if (IsEncoursCartes(stored))
        mEncoursCartes -= oldMontant;
    ORVCompteModuleOperation data{position, &stored, &changed};
    BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &data);
}

void ORVCompte::DeleteOperation(unsigned int position, bool)
{
    Operation stored;
    if (GetOperation(position, &stored))
        DeleteOperation(position, stored);
}

void ORVCompte::DeleteOperation(unsigned int position, Operation& stored)
{
    const double montant = stored.montant;
    MontantSet sums;
    GetSumsValues(&sums);
    sums.Add(stored.status, -montant);
    SetSumsValues(sums);
    mEditionTotal -= montant;
    if (stored.status == kOpPointee)
        mPointageTotal -= montant;
    if (IsEncoursCartes(stored))
        mEncoursCartes -= montant;
    ORVCompteModuleOperation data{position, &stored, nullptr};
    BroadcastMessage(kORVCompteMessage, kORVCompteOperationDeleted, &data);
}

// Bookkeeping of split lines

void ORVCompte::AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition)
{
    Operation op;
    GetOperation(opPosition, &op);
    ORVCompteModuleSousOperation data{opPosition, &op, linePosition ? *linePosition : 0u, &line, nullptr};
    BroadcastMessage(kORVCompteMessage, kORVCompteSousOpAdded, &data);
}

void ORVCompte::ModifySousOperation(unsigned int opPosition, SousOperation& changed, unsigned int linePosition)
{
    Operation op;
    GetOperation(opPosition, &op);
    SousOperation stored;
    GetSousOperation(linePosition, &stored);
    ORVCompteModuleSousOperation data{opPosition, &op, linePosition, &stored, &changed};
    BroadcastMessage(kORVCompteMessage, kORVCompteSousOpModified, &data);
}

void ORVCompte::DeleteSousOperation(unsigned int opPosition, unsigned int linePosition, bool)
{
    Operation op;
    GetOperation(opPosition, &op);
    SousOperation stored;
    GetSousOperation(linePosition, &stored);
    ORVCompteModuleSousOperation data{opPosition, &op, linePosition, &stored, nullptr};
    BroadcastMessage(kORVCompteMessage, kORVCompteSousOpDeleted, &data);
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

bool ORVCompte::GetOperationMontant(unsigned int position, double* montant)
{
    Operation op;
    if (!GetOperation(position, &op))
        return false;
    *montant = op.montant;
    return true;
}

void ORVCompte::GetOperationMontants(const std::vector<unsigned int>& positions, std::vector<double>* montants)
{
    montants->assign(positions.size(), 0.0);
    for (std::size_t at = 0; at < positions.size(); ++at)
        GetOperationMontant(positions[at], &(*montants)[at]);
}

bool ORVCompte::FindOperation(unsigned int number, Operation* out, unsigned int* position)
{
    if (number == 0)
        return false;
    Operation op;
    unsigned int at = 0;
    for (bool found = GetFirstOperation(&op, &at); found; found = GetNextOperation(&op, &at))
        if (op.header.dataID == number) {
            if (out)
                *out = op;
            if (position)
                *position = at;
            return true;
        }
    return false;
}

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

// Showing

bool ORVCompte::ShowOperation(unsigned int position, bool flag)
{
    DoUserShowListe(0);
    // Showing the register may have opened it.
    return mOperationView && mOperationView->ShowOperation(position, flag);
}

// Card outstanding

bool ORVCompte::IsEncoursCartes(const Operation& op) const
{
    const double montant = op.montant;
    if (op.status != kOpEngagee || op.mode == 0 || (montant > -0.0001 && montant < 0.0001))
        return false;
    Mode mode;
    if (!GetModes().ReadResource(op.mode, &mode, sizeof mode))
        return false;
    return (mode.type == kModeCarteCredit || mode.type == kModeCarteMagasin) && mode.debitModeType.Enabled &&
           mode.debitModeType.ModeType == kModeTypeDiffered;
}

Montant ORVCompte::GetEncoursCartes() const
{
    if (!mEncoursCartesValid) {
        auto& self = const_cast<ORVCompte&>(*this);
        // Kept valid until the payment modes change.
        GetModes().AddListener(&mModesListener, true);
        double total = 0;
        Operation op;
        unsigned int position = 0;
        for (bool found = self.GetFirstOperation(&op, &position); found; found = self.GetNextOperation(&op, &position))
            if (IsEncoursCartes(op))
                total += op.montant;
        mEncoursCartes = total;
        mEncoursCartesValid = true;
    }
    return mEncoursCartes < 0 ? -mEncoursCartes : 0.0;
}
