// The account's calls that its roles answer, each handed to the role that
// holds it (the role's header is named at the head of each part); the
// account's own work beside them is in ORVCompte.cpp.

#include "app/account/document/ORVCompte.h"

#include "app/account/document/ORVAccountNotes.h"
#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVAccountingLines.h"
#include "app/account/document/ORVCategoryAnalysis.h"
#include "app/account/document/ORVChequeBooks.h"
#include "app/account/document/ORVColoursAndFormulas.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteStoring.h"
#include "app/account/document/ORVCompteViews.h"
#include "app/account/document/ORVDueEvents.h"
#include "app/account/document/ORVExchangeFile.h"
#include "app/account/document/ORVExportFile.h"
#include "app/account/document/ORVOpeningBalances.h"
#include "app/account/document/ORVOpeningEvents.h"
#include "app/account/document/ORVOperationBookkeeping.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/account/document/ORVPredefinedSplitLines.h"
#include "app/account/document/ORVRecordNotes.h"
#include "app/account/document/ORVReferenceLists.h"
#include "app/account/document/ORVScheduleEvents.h"
#include "app/account/document/ORVScheduledTransfers.h"
#include "app/account/document/ORVSecurityQuotes.h"
#include "app/account/document/ORVSqlExport.h"
#include "app/account/document/ORVTextExport.h"
#include "app/account/document/ORVTransferSide.h"
#include "app/account/document/ORVTransfers.h"
#include "app/account/document/ORVViewSettings.h"
#include "app/account/document/ORVXmlExport.h"
#include "app/application/ORVSmallNotes.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPException.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"

// Operations and split lines (ORVOperationBookkeeping.h)

// Lock rules

void ORVCompte::SetLockDate(CPDate date)
{
    // The new date goes to the bookkeeping role. The tests below don't get it from this call: they
    // ask GetLockDate() each time they run, so their answer follows the date the account gives at
    // that moment.
    mBookkeeping->LockDateChanged(date);
}

// The rule is called on the class with the date as an argument, so the totals and other state of
// this account's bookkeeping object aren't handed to it. This tests and changes nothing; the
// caller has to ask before it calls AddOperation, which passes on no lock date.
bool ORVCompte::CanAddOperation(const Operation& op) const
{
    return ORVOperationBookkeeping::CanAdd(op, GetLockDate());
}

// Deleting follows the same rule as adding: an operation that could not be added under the present
// lock date can't be deleted either. A change to CanAddOperation therefore changes what may be
// deleted.
bool ORVCompte::CanDeleteOperation(const Operation& op) const
{
    return CanAddOperation(op);
}

// Both states go to the rule with a single reading of the lock date, so the operation as stored
// and as changed are judged against the same date. The order of the arguments matters: stored
// first, then changed.
bool ORVCompte::CanModifyOperation(const Operation& stored, const Operation& changed) const
{
    return ORVOperationBookkeeping::CanModify(stored, changed, GetLockDate());
}

// The error comes back as a value. A caller that wants to stop the action has to throw it, since
// getting it does not by itself refuse anything.
CPException ORVCompte::LockedOperationError(short entry, const Operation& op)
{
    return ORVOperationBookkeeping::LockedError(entry, op);
}

// Bookkeeping of operations

void ORVCompte::AddOperation(Operation& op, unsigned int* position, bool)
{
    // The position is a pointer, handed on to the bookkeeping as it came. The trailing flag has no
    // bearing on what happens here: true and false lead to the same call.
    mBookkeeping->Added(op, position);
}

// Stored and changed are both passed by non-const reference, so the bookkeeping is free to alter
// either one. The caller should not count on its two records being as they were before the call.
void ORVCompte::ModifyOperation(unsigned int position, Operation& stored, Operation& changed)
{
    mBookkeeping->Modified(position, stored, changed);
}

void ORVCompte::DeleteOperation(unsigned int position, Operation& stored)
{
    mBookkeeping->Deleted(position, stored);
}

// The caller gets a reference into the bookkeeping, not a copy: writing through it changes the
// running total itself, and a reference kept for later shows later changes. It must not outlive
// the account's bookkeeping object.
ExtMontant& ORVCompte::EditionTotal()
{
    return mBookkeeping->EditionTotal();
}

// As with EditionTotal, this is the live total and not a snapshot; copy it if the value is needed
// for a comparison before and after a change.
ExtMontant& ORVCompte::PointageTotal()
{
    return mBookkeeping->PointageTotal();
}

// Bookkeeping of split lines

void ORVCompte::AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition)
{
    // A split line is named by two numbers, the position of its operation and its own position, so
    // the operation's position has to be known before its lines can be added.
    mBookkeeping->LineAdded(opPosition, line, linePosition);
}

// The order of arguments differs from the bookkeeping of whole operations: here the changed line
// stands between the two positions. Both positions are unsigned int, so swapping them would
// compile without a word.
void ORVCompte::ModifySousOperation(unsigned int opPosition, SousOperation& changed, unsigned int linePosition)
{
    mBookkeeping->LineModified(opPosition, changed, linePosition);
}

void ORVCompte::DeleteSousOperation(unsigned int opPosition, unsigned int linePosition, bool)
{
    mBookkeeping->LineDeleted(opPosition, linePosition);
}

// The operation's header.dataID serves as the number that the other overload takes, so a record
// whose dataID was not filled in would ask for the wrong lines. No other field of the operation is
// read here.
bool ORVCompte::GetFirstSousOperation(Operation& op, SousOperation* line, unsigned int* linePosition)
{
    return GetFirstSousOperation(static_cast<unsigned int>(op.header.dataID), line, linePosition);
}

// The operation is named by its dataID on this call too. In a walk over the lines,
// op.header.dataID must therefore stay the same from GetFirstSousOperation to the last
// GetNextSousOperation, or the walk would move to another operation's lines.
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

// The search goes by the operation's number, while most bookkeeping calls above go by position.
// The two are both unsigned int and must not be mixed: position is a pointer here, apart from the
// number sought.
bool ORVCompte::FindOperation(unsigned int number, Operation* out, unsigned int* position)
{
    return mBookkeeping->Find(number, out, position);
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

// Cheque numbering (ORVChequeBooks.h)

ORVAccountSettings& ORVCompte::Settings() const
{
    // The method is const but the role it returns is not: the constness of the account doesn't
    // reach through the pointer. Code holding a const account can thus still change what the role
    // keeps. The same goes for the other accessors of this kind. The role must exist before the
    // call, as the pointer is dereferenced untested.
    return *mSettings;
}

ORVViewSettings& ORVCompte::ViewSettings() const
{
    return *mViewSettings;
}

ORVOpeningBalances& ORVCompte::OpeningBalances() const
{
    return *mOpeningBalances;
}

ORVReferenceLists& ORVCompte::ReferenceLists() const
{
    return *mReferenceLists;
}

ORVAccountNotes& ORVCompte::AccountNotes() const
{
    return *mNotes;
}

// Transfers and scheduled transfers are reached through the one transfer side, not through members
// of their own. That side is also what one account hands to another when a transfer links the two,
// as in CreateTargetOperation.
ORVTransfers& ORVCompte::Transfers() const
{
    return mTransferSide->Transfers();
}

ORVScheduledTransfers& ORVCompte::ScheduledTransfers() const
{
    return mTransferSide->ScheduledTransfers();
}

ORVOperationBookkeeping& ORVCompte::Bookkeeping() const
{
    return *mBookkeeping;
}

ORVColoursAndFormulas& ORVCompte::ColoursAndFormulas() const
{
    return *mColoursAndFormulas;
}

ORVCompteViews& ORVCompte::Views() const
{
    return *mViews;
}

ORVChequeBooks& ORVCompte::ChequeBooks() const
{
    return *mChequeBooks;
}

// Pointing dates (ORVPointingDates.h)

ORVPointingDates& ORVCompte::PointingDates() const
{
    return *mPointingDates;
}

// Opening balances, sums and gains (ORVOpeningBalances.h)

void ORVCompte::SetReportValues(const MontantSet& values)
{
    // This form has the new values alone. The form below, which also knows the previous ones, goes
    // to a different method of the role, ApplyReportValues, so the two overloads are not one call
    // with an optional argument.
    mOpeningBalances->SetReportValues(values);
}

// The previous values come first. Both arguments have the same type, so a call with the two
// exchanged would compile and present the old balances as the new ones.
void ORVCompte::SetReportValues(const MontantSet& previous, const MontantSet& values)
{
    mOpeningBalances->ApplyReportValues(previous, values);
}

void ORVCompte::GetPlusValues(MontantSet* values)
{
    mOpeningBalances->GetPlusValues(values);
}

// The set is passed by non-const reference, unlike the report values above, so the caller can't
// hand over a temporary or a const set and should allow for its being altered.
void ORVCompte::SetPlusValues(MontantSet& values)
{
    mOpeningBalances->SetPlusValues(values);
}

void ORVCompte::GetTotauxValues(MontantSet* totals)
{
    mOpeningBalances->GetTotauxValues(totals);
}

void ORVCompte::GetSoldesValues(MontantSet* balances)
{
    mOpeningBalances->GetSoldesValues(balances);
}

bool ORVCompte::ReadReportValues(CPFileSpec& file, MontantSet* values)
{
    return mOpeningBalances->ReadReportValues(file, values);
}

// Events due at opening: the cycle (ORVDueEvents.h), the list's order, the flag of today's
// events and the split-line lists (ORVOpeningEvents.h)

ORVDueEvents& ORVCompte::DueEvents() const
{
    return *mDueEvents;
}

ORVOpeningEvents& ORVCompte::OpeningEvents() const
{
    return *mOpeningEvents;
}

// Turning a schedule into an operation belongs to the cycle of due events, not to the role for
// opening events, though both serve the opening. The schedule is passed by non-const reference and
// may be changed on the way, as well as the operation filled through op.
bool ORVCompte::AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status, bool interactive)
{
    return mDueEvents->AutoToOperation(schedule, id, op, status, interactive);
}

// Schedule events (ORVScheduleEvents.h)

bool ORVCompte::sSearchEcheancierSeuilItem(const ORVUserEcheancierItem& a, const ORVUserEcheancierItem& b,
                                           unsigned int index, void* context)
{
    // The comparison works on the two items, the index and the context alone; no account is
    // passed. Whatever else the test needs has to travel in context, which must point to what
    // SameSeuilItem expects, as void* carries no type to check.
    return ORVScheduleEvents::SameSeuilItem(a, b, index, context);
}

// This has the same signature as the threshold comparison above but applies another test of
// sameness. The two can be exchanged without the compiler noticing, so the choice between them
// decides which items count as equal.
bool ORVCompte::sSearchEcheancierItem(const ORVUserEcheancierItem& a, const ORVUserEcheancierItem& b,
                                      unsigned int index, void* context)
{
    return ORVScheduleEvents::SameItem(a, b, index, context);
}

// Transfers (ORVTransfers.h)

// Targets -------------------------------------------------------------------

bool ORVCompte::CompteTargetToCompteID(CompteTarget& target, unsigned char* name, CPFileSpec* file, bool ask)
{
    return mTransferSide->Transfers().CompteTargetToCompteID(target, name, file, ask);
}

// This overload passes a payment mode to the role, the next one does not. The types of the first
// arguments alone tell them apart: a short here, a pointer to short there.
bool ORVCompte::GetVirementTarget(short modeId, short* targetId, Point* where, bool ask)
{
    return mTransferSide->Transfers().GetVirementTarget(modeId, targetId, where, ask);
}

bool ORVCompte::GetVirementTarget(short* targetId, Point* where, bool ask)
{
    return mTransferSide->Transfers().GetVirementTarget(targetId, where, ask);
}

bool ORVCompte::AddCompteTarget(CPFileSpec& file, unsigned char* name, short* targetId, CompteTarget* target)
{
    return mTransferSide->Transfers().AddCompteTarget(file, name, targetId, target);
}

// A target ID and an account ID are both of type short but number different things. This goes from
// the account to the target, and CompteTargetToCompteID goes the other way; an ID must be
// converted before it is used on the other side.
bool ORVCompte::CompteIDToTargetID(short compteId, short* targetId, bool ask)
{
    return mTransferSide->Transfers().CompteIDToTargetID(compteId, targetId, ask);
}

// Keys ----------------------------------------------------------------------

std::function<std::uint32_t()> ORVCompte::sSetVirementKeySource(std::function<std::uint32_t()> source)
{
    // The source is set on the ORVTransfers class and not on one account's role, so no account has
    // to be open to set it. The function is taken by value and moved along, which spares a second
    // copy of what it captures.
    return ORVTransfers::SetKeySource(std::move(source));
}

// With no other account given, the null pointer leads the overload below to pass on no second
// transfer side.
VirementKey ORVCompte::GetNewVirementKey()
{
    return GetNewVirementKey(nullptr);
}

// The target may be null, and the test keeps it from being dereferenced; the role then gets a null
// side. Otherwise it gets the target's side, so that the new key can be chosen with both accounts
// at hand.
VirementKey ORVCompte::GetNewVirementKey(ORVCompte* target)
{
    return mTransferSide->Transfers().GetNewVirementKey(target ? target->mTransferSide.get() : nullptr);
}

// Mirrors -------------------------------------------------------------------

bool ORVCompte::HandleOperationVirement(unsigned int position, Operation* op, bool opposite, bool convert, bool ask,
                                        bool open)
{
    return mTransferSide->Transfers().HandleOperationVirement(position, op, opposite, convert, ask, open);
}

bool ORVCompte::HandleOperationVirementDelete(unsigned int position, Operation& op, bool ask, bool open)
{
    return mTransferSide->Transfers().HandleOperationVirementDelete(position, op, ask, open);
}

void ORVCompte::KillOperationVirement(Operation& op, bool ask)
{
    mTransferSide->Transfers().KillOperationVirement(op, ask);
}

// The call is made on one account and names the other as source. This account's Transfers does the
// work and receives the source's transfer side, not the source account itself. Calling it on the
// source by mistake would exchange the roles of the two accounts.
bool ORVCompte::CreateTargetOperation(ORVCompte& source, Operation& op, Operation* mirror, bool opposite)
{
    return mTransferSide->Transfers().CreateTargetOperation(*source.mTransferSide, op, mirror, opposite);
}

bool ORVCompte::UpdateTargetOperation(ORVCompte& source, Operation& op, Operation* mirror, bool opposite)
{
    return mTransferSide->Transfers().UpdateTargetOperation(*source.mTransferSide, op, mirror, opposite);
}

bool ORVCompte::CreateTargetSousOperation(ORVCompte& source, SousOperation& line, SousOperation* mirror, bool opposite)
{
    return mTransferSide->Transfers().CreateTargetSousOperation(*source.mTransferSide, line, mirror, opposite);
}

// The currency passed is the one the amounts come from. The account called is the one whose
// Transfers converts, so the call has to be made on the receiving account.
void ORVCompte::ConvertVirementToOperation(Operation& from, Operation* to, unsigned int fromCurrency)
{
    mTransferSide->Transfers().ConvertVirementToOperation(from, to, fromCurrency);
}

void ORVCompte::ConvertVirementToSousOperation(SousOperation& from, SousOperation* to, unsigned int fromCurrency)
{
    mTransferSide->Transfers().ConvertVirementToSousOperation(from, to, fromCurrency);
}

// Here a whole operation becomes a split line, where the overload above turns a line into a line.
// The type of the first argument alone picks between them.
void ORVCompte::ConvertVirementToSousOperation(Operation& from, SousOperation* to, unsigned int fromCurrency)
{
    mTransferSide->Transfers().ConvertVirementToSousOperation(from, to, fromCurrency);
}

// The key, not a position, names the operation sought; the position is something the caller gets
// through the pointer. A key such as GetNewVirementKey gives must not be passed where a position
// is expected, although both may be plain numbers.
bool ORVCompte::FindTargetOperation(unsigned int key, unsigned int* position, Operation* mirror)
{
    return mTransferSide->Transfers().FindTargetOperation(key, position, mirror);
}

// The event text ------------------------------------------------------------

bool ORVCompte::ConvertVirementToEvent(unsigned int position, Operation& op, bool opposite, CPStream& stream)
{
    return mTransferSide->Transfers().ConvertVirementToEvent(position, op, opposite, stream);
}

// This is the counterpart of ConvertVirementToEvent, and both are answered by the same role. A
// change to what one direction puts in the stream has to be matched in the other, or an event
// already written could no longer be read back.
bool ORVCompte::ConvertEventToVirement(CPStream& stream, Operation* op)
{
    return mTransferSide->Transfers().ConvertEventToVirement(stream, op);
}

// Scheduled transfers (ORVScheduledTransfers.h)

bool ORVCompte::HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto* before,
                                                   OperationAuto* after, bool ask, bool open)
{
    return mTransferSide->ScheduledTransfers().HandleOperationAutomatiqueVirement(name, before, after, ask, open);
}

// The address of before selects the overload above, which takes a pointer; passing before itself
// would call this method again without end. The bool that overload returns is dropped, so a caller
// that must know the outcome has to use the pointer form.
void ORVCompte::HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto& before,
                                                   OperationAuto* after, bool ask, bool open)
{
    HandleOperationAutomatiqueVirement(name, &before, after, ask, open);
}

// This is RemoveOperationAutomatiqueVirement with its result left out. Use that one where the
// caller has to act on a refusal or failure.
void ORVCompte::DeleteOperationAutomatiqueVirement(const unsigned char* name, short targetId, short mirrorId, bool ask,
                                                   bool open)
{
    RemoveOperationAutomatiqueVirement(name, targetId, mirrorId, ask, open);
}

bool ORVCompte::RemoveOperationAutomatiqueVirement(const unsigned char* name, short targetId, short mirrorId, bool ask,
                                                   bool open)
{
    return mTransferSide->ScheduledTransfers().RemoveOperationAutomatiqueVirement(name, targetId, mirrorId, ask, open);
}

void ORVCompte::CreateTargetOpAutomatique(ORVCompte& source, OperationAuto& from, OperationAuto* mirror)
{
    mTransferSide->ScheduledTransfers().CreateTargetOpAutomatique(*source.mTransferSide, from, mirror);
}

// Both states of the source's schedule go along, before and after in that order, with the source's
// transfer side. They have the same type, so exchanging them would compile and apply the change
// backwards.
void ORVCompte::UpdateTargetOpAutomatique(ORVCompte& source, OperationAuto& before, OperationAuto& after,
                                          OperationAuto* mirror)
{
    mTransferSide->ScheduledTransfers().UpdateTargetOpAutomatique(*source.mTransferSide, before, after, mirror);
}

// Predefined split lines (ORVPredefinedSplitLines.h)

ORVPredefinedSplitLines& ORVCompte::PredefinedSplitLines() const
{
    return *mPredefinedSplitLines;
}

// Reference lists (ORVReferenceLists.h)

// Is-used tests

bool ORVCompte::CategorieIsUsed(short id, unsigned char* where)
{
    // The family constant says in which list the ID is looked up. IDs are plain shorts in all
    // these tests, so the same number can name a category, a mode or a third party: with the wrong
    // family the call still compiles and answers for another list.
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

// Copies between the group and the account, and into another account

short ORVCompte::UserToCompteCategorie(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                       bool create, bool copyData)
{
    // The rename is handed in as a function so that a name changed during the copy goes through
    // the account's own RenameCategorie, as a rename asked of the account would. The function
    // captures this, so it must not be kept beyond the account's life.
    return mReferenceLists->CopyIn(ORVReferenceFamily::Categories, ORVUserStoreOf(group).GetCategories(), groupID,
                                   formerName, create, copyData,
                                   [this](short id, const unsigned char* name) { RenameCategorie(id, name); });
}

// Copying out takes no former name and no rename function: those are passed when names come in
// from the group. The ID is this account's, while groupID in the copies the other way is the
// group's.
short ORVCompte::CompteToUserCategorie(ORVUserPreferences& group, short id, bool create, bool copyData)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::Categories, id, ORVUserStoreOf(group).GetCategories(), create,
                                    copyData);
}

// The same CopyOut serves another account as serves the group; only the receiving list differs.
// Data copying is fixed to false here, so a caller can't ask for it between two accounts.
short ORVCompte::CompteToCompteCategorie(short id, ORVCompte& other, bool create)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::Categories, id, other.GetCategories(), create, false);
}

short ORVCompte::UserToCompteAffectation(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                         bool create, bool copyData)
{
    return mReferenceLists->CopyIn(ORVReferenceFamily::Affectations, ORVUserStoreOf(group).GetAffectations(), groupID,
                                   formerName, create, copyData,
                                   [this](short id, const unsigned char* name) { RenameAffectation(id, name); });
}

short ORVCompte::UserToCompteMode(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                  bool create)
{
    // Modes offer no copyData choice to the caller: false is passed in its place, here and in both
    // copies out of the account below.
    return mReferenceLists->CopyIn(ORVReferenceFamily::Modes, ORVUserStoreOf(group).GetModes(), groupID, formerName,
                                   create, false,
                                   [this](short id, const unsigned char* name) { RenameMode(id, name); });
}

short ORVCompte::CompteToUserMode(ORVUserPreferences& group, short id, bool create)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::Modes, id, ORVUserStoreOf(group).GetModes(), create, false);
}

short ORVCompte::CompteToCompteMode(short id, ORVCompte& other, bool create)
{
    return mReferenceLists->CopyOut(ORVReferenceFamily::Modes, id, other.GetModes(), create, false);
}

short ORVCompte::UserToCompteTauxTVA(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                     bool create, bool copyData)
{
    // The shape is the same for each family, but three things must agree in one call: the family
    // constant, the group's list and the Rename method. A mismatch would compile, since the lists
    // and IDs carry no family in the arguments used here.
    return mReferenceLists->CopyIn(ORVReferenceFamily::TauxTVA, ORVUserStoreOf(group).GetTVAs(), groupID, formerName,
                                   create, copyData,
                                   [this](short id, const unsigned char* name) { RenameTauxTVA(id, name); });
}

short ORVCompte::UserToCompteTiers(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                   bool create, bool copyData)
{
    return mReferenceLists->CopyIn(ORVReferenceFamily::Tiers, ORVUserStoreOf(group).GetTiers(), groupID, formerName,
                                   create, copyData,
                                   [this](short id, const unsigned char* name) { RenameTiers(id, name); });
}

short ORVCompte::UserToCompteAffaire(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                     bool create, bool copyData)
{
    return mReferenceLists->CopyIn(ORVReferenceFamily::Affaires, ORVUserStoreOf(group).GetAffaires(), groupID,
                                   formerName, create, copyData,
                                   [this](short id, const unsigned char* name) { RenameAffaire(id, name); });
}

// Notes (ORVAccountNotes.h), sticky notes and enclosures of the records (ORVRecordNotes.h)

namespace {

// The sticky notes and enclosures of the account's records, over its store
// and its storing path, the account holding their windows.
ORVRecordNotes RecordNotesOf(ORVCompte& compte, ORVAccountNotes& notes)
{
    // The object is made anew for each call and dropped at its end, so nothing can be kept in it
    // from one call to the next; lasting state has to be in the account or its notes. The account
    // is passed twice because it fills two parts, store and holder of the windows.
    return ORVRecordNotes(compte, compte.Storing(), compte, compte.Context(), notes);
}

}  // namespace

// Free notes

bool ORVCompte::GetNote(short id, unsigned char* name, CPText& text)
{
    // Free notes are named by an ID and go straight to the notes role. The sticky notes below
    // share the names SetNote and GetNote but are named by positions, and the argument lists keep
    // the overloads apart.
    return mNotes->GetNote(id, name, text);
}

void ORVCompte::SetNote(short id, unsigned char* name, CPText& text)
{
    mNotes->SetNote(id, name, text);
}

void ORVCompte::DeleteNote(short id)
{
    mNotes->DeleteNote(id);
}

// Sticky notes

bool ORVCompte::SetNote(std::uint32_t, std::uint32_t opPosition, std::uint32_t linePosition, CPText& text,
                        ORVSmallNoteInfos& infos)
{
    // The operation and line positions name the record; the first number plays no part in the
    // choice.
    return RecordNotesOf(*this, *mNotes).SetNote(opPosition, linePosition, text, infos);
}

bool ORVCompte::GetNote(std::uint32_t, std::uint32_t opPosition, std::uint32_t linePosition, CPText& text,
                        ORVSmallNoteInfos& infos)
{
    return RecordNotesOf(*this, *mNotes).GetNote(opPosition, linePosition, text, infos);
}

void ORVCompte::ClearNote(std::uint32_t, std::uint32_t opPosition, std::uint32_t linePosition)
{
    RecordNotesOf(*this, *mNotes).ClearNote(opPosition, linePosition);
}

void ORVCompte::EditNote(unsigned int opPosition)
{
    // Line position 0 stands for the operation itself: EditNote(12) becomes EditNote(12, 0). The
    // enclosure calls without a line use 0 in the same way, so 0 can't be given to a real split
    // line.
    EditNote(opPosition, 0);
}

void ORVCompte::EditNote(unsigned int opPosition, unsigned int linePosition)
{
    RecordNotesOf(*this, *mNotes).EditNote(opPosition, linePosition);
}

void ORVCompte::KillNote(short noteID, std::uint32_t kind, unsigned int opPosition, unsigned int linePosition)
{
    RecordNotesOf(*this, *mNotes).KillNote(noteID, kind, opPosition, linePosition);
}

// Enclosures

void ORVCompte::SetEnclosure(unsigned int opPosition, CPFileSpec& file)
{
    RecordNotesOf(*this, *mNotes).SetEnclosure(opPosition, 0, file);
}

void ORVCompte::SetEnclosure(unsigned int opPosition, unsigned int linePosition, CPFileSpec& file)
{
    RecordNotesOf(*this, *mNotes).SetEnclosure(opPosition, linePosition, file);
}

// The operation's own enclosure is asked for with line position 0. The types and their count are
// passed side by side, and the count must match the array that fileTypes points to.
bool ORVCompte::GetEnclosure(unsigned int opPosition, CPFileSpec* out, bool ask, unsigned char* prompt,
                             unsigned int* fileTypes, short typeCount)
{
    return RecordNotesOf(*this, *mNotes)
        .GetEnclosure(opPosition, 0, out, ask, prompt, fileTypes, typeCount);
}

bool ORVCompte::GetEnclosure(unsigned int opPosition, unsigned int linePosition, CPFileSpec* out, bool ask,
                             unsigned char* prompt, unsigned int* fileTypes, short typeCount)
{
    return RecordNotesOf(*this, *mNotes)
        .GetEnclosure(opPosition, linePosition, out, ask, prompt, fileTypes, typeCount);
}

void ORVCompte::ClearEnclosure(unsigned int opPosition)
{
    ClearEnclosure(opPosition, 0);
}

void ORVCompte::ClearEnclosure(unsigned int opPosition, unsigned int linePosition)
{
    RecordNotesOf(*this, *mNotes).ClearEnclosure(opPosition, linePosition);
}

// The alias ID alone decides which enclosure goes; unlike ClearEnclosure, no operation or line
// position is passed on.
void ORVCompte::KillEnclosure(short aliasID, unsigned int)
{
    RecordNotesOf(*this, *mNotes).KillEnclosure(aliasID);
}

// Security quotes (ORVSecurityQuotes.h)

ORVSecurityQuotes& ORVCompte::SecurityQuotes() const
{
    return *mQuotes;
}

// Accounting lines (ORVAccountingLines.h)

ORVAccountingLines& ORVCompte::AccountingLines() const
{
    return *mAccountingLines;
}

// Category-guessing analysis (ORVCategoryAnalysis.h)

ORVCategoryAnalysis& ORVCompte::CategoryAnalysis() const
{
    return *mCategoryAnalysis;
}

// Text export (ORVTextExport.h, ORVExportFile.h), line colours, formulas and variables
// (ORVColoursAndFormulas.h)

// Text export

ORVTextExport& ORVCompte::TextExport() const
{
    return *mTextExport;
}

// The caller supplies the content as a function that is given the stream, so opening the file
// stays with ORVWriteTextExportFile. No state of the account is passed; what the function writes
// has to come from its own captures.
void ORVCompte::WriteTextFile(const CPFileSpec& file, const std::function<void(CPTabCrStream&)>& write)
{
    ORVWriteTextExportFile(file, write);
}

void ORVCompte::WriteFile(const CPFileSpec& file, unsigned int creator, unsigned int type,
                          const std::function<void(CPStream&)>& write)
{
    ORVWriteExportFile(file, creator, type, write);
}

// Line colours, formulas and variables (ORVColoursAndFormulas.h)

RGBColor* ORVCompte::GetColor(ColorMode mode, double amount, OpStatus status, short categorieId, short modeId,
                              ColorMode fallback, RGBColor* out)
{
    return mColoursAndFormulas->GetColor(mode, amount, status, categorieId, modeId, fallback, out);
}

// The account's own functions are tried first, and the base class is asked when they return false,
// so a name known to both gets the account's meaning. The base call must keep its class name:
// without it the method would call itself without end.
bool ORVCompte::EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* valid)
{
    return mColoursAndFormulas->EvaluateFunction(name, params, result, valid) ||
           CPFunctionsProvider::EvaluateFunction(name, params, result, valid);
}

// The order is the same as for functions. The ask flag reaches the base class alone, as the
// account's own variables are looked up without it.
bool ORVCompte::EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const
{
    return mColoursAndFormulas->EvaluateVariable(name, value) ||
           CPVariablesProvider::EvaluateVariable(name, ask, value);
}

bool ORVCompte::sCompteDocVariables(unsigned char* name, unsigned char* value, void* compte, unsigned long)
{
    // A void* holds no type, so the pointer must have been made from an ORVCompte*. The account
    // has several base classes, and a pointer to one of them turned into void* could hold another
    // address, which this cast would not correct.
    auto* account = static_cast<ORVCompte*>(compte);
    // A null account gives false before any variable is looked up.
    return account && account->mColoursAndFormulas->DocVariable(name, value);
}

// SQL export (ORVSqlExport.h)

ORVSqlExport& ORVCompte::SqlExport() const
{
    return *mSqlExport;
}

// XML export (ORVXmlExport.h)

ORVXmlExport& ORVCompte::XmlExport() const
{
    return *mXmlExport;
}

// Exchange file (ORVExchangeFile.h)

void ORVCompte::ExportXMD(bool version2)
{
    // The exchange file object lives for this one call, over the account and its lasting XMD
    // export part. Anything that must survive from one export or import to the next therefore
    // can't be kept in it.
    ORVExchangeFile(*this, *mXmdExport).Export(version2);
}

void ORVCompte::ExportXMD(CPStream& stream, short depth, CPPlatform platform, bool version2)
{
    ORVExchangeFile(*this, *mXmdExport).Export(stream, depth, platform, version2);
}

// The platform given must be that of the stream's data. The trailing flag makes no difference to
// the import, so the version can't be chosen through it.
bool ORVCompte::ImportXMD(CPStream& stream, CPPlatform platform, bool)
{
    return ORVExchangeFile(*this, *mXmdExport).Import(stream, platform);
}

bool ORVCompte::ImportXMD(CPFileSpec& file)
{
    return ORVExchangeFile(*this, *mXmdExport).Import(file);
}
